// 4x4 matrices for drawing: model, view and projection. Column-major, as
// OpenGL takes them; m[column * 4 + row].
#pragma once
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    static Mat4 identity() { return {}; }
    // Translation * rotation * scale.
    static Mat4 trs(Vec3 translation, Quat rotation, Vec3 scale);
    // The inverse of a camera pose: world to view space (x right, y up,
    // z forward, as the engine's left-handed world).
    static Mat4 view(Vec3 position, Quat rotation);
    // View space to OpenGL clip space; a point `nearClip` ahead maps to depth
    // -1, one `farClip` ahead to +1.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    // The same for a view whose edges lie at these tangents off the view
    // axis: an off-centre view when left != -right or bottom != -top.
    static Mat4 perspective(float left, float right, float bottom, float top, float nearClip, float farClip);
    // Maps the box [left, right] x [bottom, top] x [-1, 1] to clip space.
    static Mat4 orthographic(float left, float right, float bottom, float top);

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 transformPoint(Vec3 p) const;
};

}  // namespace engine
