/*
 * Builds rotations from an axis, Euler angles or a view direction, combines and applies them,
 * reads them back as degrees, and prints vectors and colours. Applying a rotation and reading its
 * angles assume a unit quaternion, which is not checked here. Reading angles back relies on the
 * order in which they were composed, so the two must change together.
 */
#include <cmath>
#include <ostream>
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace engine {

std::ostream& operator<<(std::ostream& os, Vec2 v) { return os << "(" << v.x << ", " << v.y << ")"; }

std::ostream& operator<<(std::ostream& os, Vec3 v) { return os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 n = axis.normalized();
    float h = degrees * mathf::DEG2RAD * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
    // The right-hand factor acts first, so roll is applied before pitch and pitch before yaw.
    return axisAngle(Vec3::up(), d.y) * axisAngle(Vec3::right(), d.x) * axisAngle(Vec3::forward(), d.z);
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Same result as q * v * inverse(q) with fewer products. A 90 degree yaw has y = w = 0.707:
    // forward gives t = (1.414, 0, 0), and the sum is (1, 0, 0), right.
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return identity();
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::eulerAngles() const {
    // Rotation matrix elements of R = Ry * Rx * Rz.
    float r02 = 2 * (x * z + w * y);
    float r10 = 2 * (x * y + w * z);
    float r11 = 1 - 2 * (x * x + z * z);
    float r12 = 2 * (y * z - w * x);
    float r22 = 1 - 2 * (x * x + y * y);
    float r00 = 1 - 2 * (y * y + z * z);
    float r20 = 2 * (x * z - w * y);
    // |cos pitch| from two elements: precise near a quarter turn, where an
    // asin of the pitch's sine is not.
    float cx = std::sqrt(r10 * r10 + r11 * r11);
    float ex = std::atan2(-r12, cx);
    float ey, ez;
    if (cx > 5e-4f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Within about 0.03 degrees of vertical, yaw and roll turn about the same axis, so roll is
        // set to 0 and yaw takes both: pitch 90, yaw 30, roll 10 reads back as 90, 20, 0.
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    return {mathf::normalizeAngle(ex * mathf::RAD2DEG), mathf::normalizeAngle(ey * mathf::RAD2DEG),
            mathf::normalizeAngle(ez * mathf::RAD2DEG)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return identity();
    Vec3 r = cross(up, f);
    if (r.sqrLength() < 1e-12f) {
        // Looking straight up or down: pick any right axis perpendicular to f.
        r = cross(up, Vec3::forward());
        // Reached when up itself lies along z, which makes the second cross product vanish too.
        if (r.sqrLength() < 1e-12f) r = Vec3::right();
    }
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root for a component that cannot be near zero, as the others are
    // divided by it; s is four times that component. A half turn about y has trace -1 and m11 = 1,
    // so s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign is dropped and the result stays within 0 to 180.
    // The clamp keeps rounding above 1 from making acos return NaN.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(mathf::clamp(d, 0.0f, 1.0f)) * mathf::RAD2DEG;
}

}  // namespace engine
