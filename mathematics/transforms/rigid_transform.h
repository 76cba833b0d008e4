// RigidTransform: a rotation followed by a translation, held as the
// Quaternion _rot and the Float3 _pos. Nothing normalises the rotation.
// Include mathematics/transforms/rigid_transform.h to use it.
#pragma once

#include "mathematics/transforms/quaternion.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics {

class RigidTransform {
public:
    Quaternion _rot{};
    Float3 _pos{};

    constexpr RigidTransform() = default;
    constexpr RigidTransform(Quaternion rotation, Float3 translation) : _rot(rotation), _pos(translation) {}
};

}  // namespace Vestrel::Mathematics
