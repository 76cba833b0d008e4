// The RigidTransform section of Math: inverse, composition, application to
// four-component vectors, directions and points, and the hashes. The rotation
// work is the quaternion rotation Math::Mul(q, v), step for step. Inside
// namespace Math the name RigidTransform is the construction function: the
// type is Mathematics::RigidTransform there.
#pragma once

#include <cstdint>

#include "mathematics/transforms/quaternion_operations.h"
#include "mathematics/transforms/rigid_transform.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics::Math {

// Rotation Inverse(t._rot), translation that rotation applied to -t._pos;
// a zero rotation gives NaN everywhere.
Mathematics::RigidTransform Inverse(Mathematics::RigidTransform t);
// b, then a: rotation a._rot * b._rot, translation Mul(a._rot, b._pos) + a._pos.
Mathematics::RigidTransform Mul(Mathematics::RigidTransform a, Mathematics::RigidTransform b);
// (Mul(a._rot, pos.xyz) + a._pos * pos.w, pos.w): w = 1 moves a point, w = 0
// turns a direction; pos.w is passed through unchanged.
Mathematics::Float4 Mul(Mathematics::RigidTransform a, Mathematics::Float4 pos);
// dir rotated, not translated.
Mathematics::Float3 Rotate(Mathematics::RigidTransform a, Mathematics::Float3 dir);
// pos rotated, then translated.
Mathematics::Float3 Transform(Mathematics::RigidTransform a, Mathematics::Float3 pos);

// Hash(t._rot) + 0xC5C5394B * Hash(t._pos), wrapping.
std::uint32_t Hash(Mathematics::RigidTransform t);
// HashWide(t._rot) + 0xC5C5394B * HashWide(t._pos) lane by lane, the w lane
// taking the translation's z lane again.
Mathematics::UInt4 HashWide(Mathematics::RigidTransform t);

}  // namespace Vestrel::Mathematics::Math
