// Where a collider or rigid body sits in the physics world that holds it,
// kept on the component itself so that finding it costs no table look-up
// (with thousands of balls, a hashed look-up was a cache miss each time).
// The world's serial number, never reused, tells an entry of a world since
// gone from a live one.
#pragma once
#include <cstdint>

namespace engine::detail {

template <class Record>
struct WorldEntry {
    uint64_t world = 0;  // serial of the holding world; 0 for none
    Record* record = nullptr;
    // The record if the world with serial `serial` holds the component.
    Record* in(uint64_t serial) const { return world == serial ? record : nullptr; }
};

}  // namespace engine::detail
