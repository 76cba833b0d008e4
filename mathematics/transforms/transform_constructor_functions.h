// Math::Quaternion(...) and Math::RigidTransform(...): each returns what the
// constructor with the same arguments builds. Inside namespace Math these
// names hide the types: write Mathematics::Quaternion for the type there.
#pragma once

// The matrix headers come first: they name the Quaternion type inside Math.
#include "mathematics/matrices/matrices.h"
#include "mathematics/transforms/quaternion.h"
#include "mathematics/transforms/rigid_transform.h"

namespace Vestrel::Mathematics::Math {

constexpr Mathematics::Quaternion Quaternion(SoftFloat x, SoftFloat y, SoftFloat z, SoftFloat w) {
    return Mathematics::Quaternion(x, y, z, w);
}
constexpr Mathematics::Quaternion Quaternion(Mathematics::Float4 value) { return Mathematics::Quaternion(value); }
inline Mathematics::Quaternion Quaternion(Mathematics::Float3X3 m) { return Mathematics::Quaternion(m); }
inline Mathematics::Quaternion Quaternion(Mathematics::Float4X4 m) { return Mathematics::Quaternion(m); }

constexpr Mathematics::RigidTransform RigidTransform(Mathematics::Quaternion rot, Mathematics::Float3 pos) {
    return Mathematics::RigidTransform(rot, pos);
}
inline Mathematics::RigidTransform RigidTransform(Mathematics::Float3X3 rotation, Mathematics::Float3 translation) {
    return Mathematics::RigidTransform(rotation, translation);
}
inline Mathematics::RigidTransform RigidTransform(Mathematics::Float4X4 transform) {
    return Mathematics::RigidTransform(transform);
}

}  // namespace Vestrel::Mathematics::Math
