// Maps originals to their copies while a subtree is instantiated. References
// to objects outside the copied subtree are left as they are.
//
// A level copy puts tens of thousands of entries in it. Each original's slot
// in the object registry notes where its entry is (ObjectRegistry::note), so
// a look-up reads the slot that resolving the reference has just read and
// then an entry made close by, instead of probing a table of its own spread
// over megabytes. A note is only trusted when the entry it leads to is the
// original's own, so notes left by earlier tables need no clearing.
#pragma once
#include <cstddef>
#include <vector>
#include "engine/core/object.h"

namespace engine {

class RemapTable {
public:
    // Empties the table; its room stays for the next copy.
    void clear() { entries_.clear(); }
    void add(const Object* original, Object* copy);
    Object* find(const Object* original) const;

private:
    struct Entry {
        Handle original;
        Object* copy = nullptr;
    };
    // The place of `original`'s entry, or the number of entries when it has
    // none in this table.
    size_t placeOf(Handle original) const;

    std::vector<Entry> entries_;  // an original's note is its place here plus one
};

}  // namespace engine
