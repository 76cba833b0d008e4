// Quaternion: a rotation held as one Float4, value: x, y, z the vector part,
// w the scalar part. Nothing normalises it; any four SoftFloats may stand in
// it. Include mathematics/transforms/quaternion.h to use it.
#pragma once

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics {

class Quaternion {
public:
    Float4 value{};

    constexpr Quaternion() = default;
    constexpr Quaternion(SoftFloat x, SoftFloat y, SoftFloat z, SoftFloat w) : value(x, y, z, w) {}
    constexpr Quaternion(Float4 value) : value(value) {}
};

}  // namespace Vestrel::Mathematics
