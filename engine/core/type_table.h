// A value per dynamic type, for what walks of the tree ask of every
// component and what depends on its type alone. A walk meets a few dozen
// types thousands of times: the table is open addressing on the address of
// the type's type_info, so a look-up is a multiply and one probe, not a
// search of a list.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

template <class V>
class TypeTable {
public:
    // The value put for `type`, or null when there is none.
    const V* find(const std::type_info& type) const {
        if (entries_.empty()) return nullptr;
        for (size_t i = slotOf(&type);; i = (i + 1) & mask()) {
            const Entry& e = entries_[i];
            if (e.type == &type) return &e.value;
            if (!e.type) return nullptr;
        }
    }
    // Puts (or replaces) the value of `type`.
    void put(const std::type_info& type, V value) {
        if ((size_ + 1) * 2 > entries_.size()) grow();
        place(&type, std::move(value));
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        V value{};
    };
    size_t mask() const { return entries_.size() - 1; }
    // The high bits of a multiplicative hash: type_info objects sit close
    // together, so their low address bits say little.
    size_t slotOf(const std::type_info* type) const {
        auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void place(const std::type_info* type, V value) {
        size_t i = slotOf(type);
        while (entries_[i].type && entries_[i].type != type) i = (i + 1) & mask();
        if (!entries_[i].type) ++size_;
        entries_[i] = {type, std::move(value)};
    }
    void grow() {
        std::vector<Entry> old;
        old.swap(entries_);
        entries_.resize(old.empty() ? 16 : old.size() * 2);
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(entries_.size()));
        size_ = 0;
        for (Entry& e : old)
            if (e.type) place(e.type, std::move(e.value));
    }

    std::vector<Entry> entries_;  // a power of two in size, at most half full
    size_t size_ = 0;
    unsigned shift_ = 64;
};

}  // namespace engine
