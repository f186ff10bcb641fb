// A half-line: origin and unit direction.
#pragma once
#include "engine/math/vec.h"

namespace engine {

// Holds a ray and a 2D rectangle as plain values; pointAt measures true distance only while
// direction has unit length.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // Half-open, so rectangles sharing an edge never both contain a point.
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
