// Breaks an object's mesh into fragments: box (or, for a sphere, sphere)
// pieces laid out over the object's volume, each with its own copy of the
// object's materials, a box collider and a dynamic body sent away from the
// centre. They fade out over their last second and then remove themselves.
// Fragments are root objects, so they fly on when the original goes. The
// original's own renderers and colliders are switched off.
#pragma once
#include <cstdint>
#include <vector>
#include "engine/core/game_object.h"

namespace services {

struct ShatterSettings {
    int fragmentCount = 8;
    float lifetime = 3;   // seconds of game time
    float pushSpeed = 3;  // metres per second away from the centre
};

// Fragments fill a k x k x k grid over the unit mesh, k the smallest side
// that holds them all; with fewer fragments than cells, fragment `index` of
// `count` takes cell index * k³ / count, so the cells taken spread evenly.
int fragmentGridSide(int count);
int64_t fragmentCell(int index, int count);

// The fragments made; none when the object has no mesh renderer to break.
std::vector<engine::GameObject*> shatter(engine::GameObject& target, const ShatterSettings& settings);

}  // namespace services
