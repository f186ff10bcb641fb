/*
 * Keeps original-to-copy pairs in a vector and reaches them through the note in the original's
 * registry slot.
 */
#include "engine/core/remap_table.h"

namespace engine {

size_t RemapTable::placeOf(Handle original) const {
    uint32_t note = ObjectRegistry::note(original);
    // A note from another table may be out of range or lead to a different object's entry;
    // comparing whole handles also rejects an earlier user of the slot.
    if (note == 0 || note > entries_.size() || entries_[note - 1].original != original) return entries_.size();
    return note - 1;
}

void RemapTable::add(const Object* original, Object* copy) {
    Handle h = original->handle();
    size_t place = placeOf(h);
    if (place < entries_.size()) {
        entries_[place].copy = copy;
        return;
    }
    entries_.push_back({h, copy});
    ObjectRegistry::setNote(h, static_cast<uint32_t>(entries_.size()));
}

Object* RemapTable::find(const Object* original) const {
    if (!original) return nullptr;
    size_t place = placeOf(original->handle());
    return place < entries_.size() ? entries_[place].copy : nullptr;
}

}  // namespace engine
