// Maps originals to their copies while a subtree is instantiated. References
// to objects outside the copied subtree are left as they are.
//
// A flat table (open addressing, linear probing): a level copy puts tens of
// thousands of entries in it, and a node-based map would allocate each one.
#pragma once
#include <cstddef>
#include <vector>
#include "engine/core/object.h"

namespace engine {

class RemapTable {
public:
    // Room for `count` entries before the table grows.
    void reserve(size_t count);
    void add(const Object* original, Object* copy);
    Object* find(const Object* original) const;

private:
    struct Entry {
        const Object* original = nullptr;
        Object* copy = nullptr;
    };
    size_t slotFor(const Object* original) const;
    void rehash(size_t capacity);

    std::vector<Entry> entries_;  // a power of two in size, at most half full
    size_t size_ = 0;
};

}  // namespace engine
