#include "engine/core/remap_table.h"
#include <bit>
#include <cstdint>

namespace engine {

namespace {
// Objects are heap blocks: the low bits say little, a multiplicative hash
// spreads the rest over the table.
size_t hashOf(const Object* object) {
    auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object));
    return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull);
}
}  // namespace

size_t RemapTable::slotFor(const Object* original) const {
    size_t mask = entries_.size() - 1;
    size_t i = hashOf(original) & mask;
    while (entries_[i].original && entries_[i].original != original) i = (i + 1) & mask;
    return i;
}

void RemapTable::rehash(size_t capacity) {
    std::vector<Entry> old;
    old.swap(entries_);
    entries_.resize(capacity);
    for (const Entry& e : old)
        if (e.original) entries_[slotFor(e.original)] = e;
}

void RemapTable::reserve(size_t count) {
    size_t capacity = std::bit_ceil(count * 2 + 2);
    if (capacity > entries_.size()) rehash(capacity);
}

void RemapTable::add(const Object* original, Object* copy) {
    if ((size_ + 1) * 2 > entries_.size()) rehash(entries_.empty() ? 64 : entries_.size() * 2);
    Entry& e = entries_[slotFor(original)];
    if (!e.original) {
        e.original = original;
        ++size_;
    }
    e.copy = copy;
}

Object* RemapTable::find(const Object* original) const {
    if (entries_.empty() || !original) return nullptr;
    return entries_[slotFor(original)].copy;
}

}  // namespace engine
