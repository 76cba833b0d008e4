// RigidTransform: a rotation followed by a translation, held as the
// Quaternion _rot and the Float3 _pos. Nothing normalises the rotation. Its
// builders are the Quaternion builders with a zero translation. The
// operations on it (Math::Mul, Math::Inverse, Math::Transform...) are in
// rigid_transform_operations.h; include mathematics/transforms/transforms.h
// to use all of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/format_provider.h"
#include "core/object.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/rotation_order.h"
#include "mathematics/transforms/quaternion.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics {

class RigidTransform {
public:
    Quaternion _rot{};
    Float3 _pos{};

    // The rotation (0, 0, 0, 1) and the translation (0, 0, 0).
    static const RigidTransform Identity;

    constexpr RigidTransform() = default;
    constexpr RigidTransform(Quaternion rotation, Float3 translation) : _rot(rotation), _pos(translation) {}
    // The Quaternion of rotation, normalised, and translation as given.
    explicit RigidTransform(Float3X3 rotation, Float3 translation);
    // The Quaternion of the upper-left 3x3 block and c3.xyz as the
    // translation; c3.w and the bottom row are not read.
    explicit RigidTransform(Float4X4 transform);

    // The Quaternion builders of the same names, with a zero translation.
    static RigidTransform AxisAngle(Float3 axis, SoftFloat angle);
    static RigidTransform EulerXYZ(Float3 xyz);
    static RigidTransform EulerXYZ(SoftFloat x, SoftFloat y, SoftFloat z);
    static RigidTransform EulerXZY(Float3 xyz);
    static RigidTransform EulerXZY(SoftFloat x, SoftFloat y, SoftFloat z);
    static RigidTransform EulerYXZ(Float3 xyz);
    static RigidTransform EulerYXZ(SoftFloat x, SoftFloat y, SoftFloat z);
    static RigidTransform EulerYZX(Float3 xyz);
    static RigidTransform EulerYZX(SoftFloat x, SoftFloat y, SoftFloat z);
    static RigidTransform EulerZXY(Float3 xyz);
    static RigidTransform EulerZXY(SoftFloat x, SoftFloat y, SoftFloat z);
    static RigidTransform EulerZYX(Float3 xyz);
    static RigidTransform EulerZYX(SoftFloat x, SoftFloat y, SoftFloat z);
    // The values 6 to 255 give Identity.
    static RigidTransform Euler(Float3 xyz, Math::RotationOrder order = Math::RotationOrder::Default);
    static RigidTransform Euler(SoftFloat x, SoftFloat y, SoftFloat z, Math::RotationOrder order = Math::RotationOrder::Default);
    static RigidTransform RotateX(SoftFloat angle);
    static RigidTransform RotateY(SoftFloat angle);
    static RigidTransform RotateZ(SoftFloat angle);
    // The identity rotation and vector as given.
    static RigidTransform Translate(Float3 vector);

    // The rotation's components, then the translation's, by SoftFloat ==; the
    // first unequal pair ends the comparison.
    bool Equals(const RigidTransform& x) const { return _rot.Equals(x._rot) && _pos.Equals(x._pos); }
    // x must hold a RigidTransform: an empty Object throws
    // Core::NullReferenceException, any other type Core::InvalidCastException.
    bool Equals(const Core::Object& x) const { return Equals(x.Unbox<RigidTransform>()); }
    // Math::Hash read as a signed int; +0 and -0 hash differently.
    std::int32_t GetHashCode() const;
    // "RigidTransform((xf, yf, zf, wf),  (xf, yf, zf))", rotation first.
    std::string ToString() const;
    std::string ToString(std::string_view format, const Core::FormatProvider& provider) const;
};

// Constant-initialised: no code runs to set it.
inline constexpr RigidTransform RigidTransform::Identity{Quaternion::Identity(), Float3()};

}  // namespace Vestrel::Mathematics
