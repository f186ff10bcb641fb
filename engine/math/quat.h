// Rotation quaternion. Euler angles are applied z, then x, then y
// (roll, pitch, yaw) and read back normalised to [0, 360) per axis, with the
// pitch taken from [-90, 90] (reported as [0, 90] or [270, 360)).
#pragma once
#include "engine/math/vec.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat axisAngle(Vec3 axis, float degrees);
    static Quat euler(Vec3 degrees);
    // Rotation whose forward (+z) axis looks along `forward`, with its up
    // axis as close to `up` as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    Vec3 eulerAngles() const;
    bool operator==(const Quat&) const = default;
};

float angleBetween(const Quat& a, const Quat& b);

}  // namespace engine
