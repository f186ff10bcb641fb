/*
 * Builds the matrices that carry a point from model to world, view and clip space, and multiplies
 * them. Points are column vectors, so in a product the right-hand matrix acts first: projection *
 * view * model. Each builder starts from the identity that Mat4 defaults to and writes only the
 * entries that differ.
 */
#include "engine/render/matrix.h"
#include <cmath>
#include "engine/math/mathf.h"

namespace engine {

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    // Rotating the scaled unit axes gives the columns of rotation * scale directly, with no matrix
    // product.
    Vec3 axes[3] = {r * Vec3{s.x, 0, 0}, r * Vec3{0, s.y, 0}, r * Vec3{0, 0, s.z}};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) out.at(row, c) = axes[c][row];
    out.at(0, 3) = t.x;
    out.at(1, 3) = t.y;
    out.at(2, 3) = t.z;
    return out;
}

Mat4 Mat4::view(Vec3 position, Quat rotation) {
    // The transpose of a rotation is its inverse: its rows are the camera axes.
    Vec3 axes[3] = {rotation * Vec3::right(), rotation * Vec3::up(), rotation * Vec3::forward()};
    Mat4 out;
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) out.at(row, c) = axes[row][c];
        // The translation is the camera position measured along each camera axis, negated, so the
        // camera itself lands at the origin.
        out.at(row, 3) = -dot(axes[row], position);
    }
    return out;
}

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
    float focal = 1.0f / std::tan(fovY * 0.5f * mathf::DEG2RAD);
    Mat4 out;
    out.at(0, 0) = focal / aspect;
    out.at(1, 1) = focal;
    out.at(2, 2) = (f + n) / (f - n);
    // With n = 1 and f = 3 the depth row is 2z - 3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 / 3 =
    // 1.
    out.at(2, 3) = -2 * f * n / (f - n);
    out.at(3, 2) = 1;
    // Clears the identity's 1, or clip w would be z + 1 instead of z.
    out.at(3, 3) = 0;
    return out;
}

Mat4 Mat4::perspective(float l, float r, float b, float t, float n, float f) {
    // x / z in [l, r] maps to [-1, 1]: clip x = (2x - (r + l) z) / (r - l), clip w = z.
    Mat4 out;
    out.at(0, 0) = 2 / (r - l);
    out.at(0, 2) = -(r + l) / (r - l);
    out.at(1, 1) = 2 / (t - b);
    out.at(1, 2) = -(t + b) / (t - b);
    out.at(2, 2) = (f + n) / (f - n);
    out.at(2, 3) = -2 * f * n / (f - n);
    out.at(3, 2) = 1;
    out.at(3, 3) = 0;
    return out;
}

Mat4 Mat4::orthographic(float l, float r, float b, float t) {
    Mat4 out;
    out.at(0, 0) = 2 / (r - l);
    out.at(1, 1) = 2 / (t - b);
    // With l = 0 and r = 800, x = 0 maps to -1 and x = 800 to 2 - 1 = 1.
    out.at(0, 3) = -(r + l) / (r - l);
    out.at(1, 3) = -(t + b) / (t - b);
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
            out.at(row, c) = sum;
        }
    return out;
}

Vec4 Mat4::operator*(Vec4 v) const {
    float in[4] = {v.x, v.y, v.z, v.w}, res[4];
    for (int row = 0; row < 4; ++row)
        res[row] = at(row, 0) * in[0] + at(row, 1) * in[1] + at(row, 2) * in[2] + at(row, 3) * in[3];
    return {res[0], res[1], res[2], res[3]};
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    // Drops w without dividing by it, so the result is a position only for matrices whose last row
    // is 0, 0, 0, 1, not for a perspective.
    return {r.x, r.y, r.z};
}

}  // namespace engine
