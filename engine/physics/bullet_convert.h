// Conversions between engine and Bullet value types (both use float).
#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine::detail {

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::detail
