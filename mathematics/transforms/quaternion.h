// Quaternion: a rotation held as one Float4, value: x, y, z the vector part,
// w the scalar part. Nothing normalises it; any four SoftFloats may stand in
// it. Its builders make rotations from an axis and angle, Euler angles, one
// coordinate axis or a look direction. The operations on it (Math::Mul,
// Math::Inverse, Math::Slerp...) are in quaternion_operations.h; include
// mathematics/transforms/transforms.h to use all of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/format_provider.h"
#include "core/object.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/rotation_order.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics {

class Quaternion {
public:
    Float4 value{};

    constexpr Quaternion() = default;
    constexpr Quaternion(SoftFloat x, SoftFloat y, SoftFloat z, SoftFloat w) : value(x, y, z, w) {}
    constexpr Quaternion(Float4 value) : value(value) {}
    // The rotation of m, normalised. The formula is chosen without branches
    // from the sign bits of c0.x and of c1.y + c2.z (each flipped by it): a
    // -0 or a NaN with bit 31 set counts as negative.
    explicit Quaternion(Float3X3 m);
    // The same from the upper-left 3x3 block of m.
    explicit Quaternion(Float4X4 m);

    // (0, 0, 0, 1), made anew on every call.
    static constexpr Quaternion Identity() { return Quaternion(SoftFloat::Zero(), SoftFloat::Zero(), SoftFloat::Zero(), SoftFloat::One()); }

    // Angles are radians, halved with 0.5 as the left factor before Sin and
    // Cos. The axis is not normalised.
    static Quaternion AxisAngle(Float3 axis, SoftFloat angle);

    // EulerABC turns about A, then B, then C, by the closed form over the
    // half-angle sines and cosines with the order's signs; the Float3 form
    // gives the same bits as the three-angle form.
    static Quaternion EulerXYZ(Float3 xyz);
    static Quaternion EulerXYZ(SoftFloat x, SoftFloat y, SoftFloat z);
    static Quaternion EulerXZY(Float3 xyz);
    static Quaternion EulerXZY(SoftFloat x, SoftFloat y, SoftFloat z);
    static Quaternion EulerYXZ(Float3 xyz);
    static Quaternion EulerYXZ(SoftFloat x, SoftFloat y, SoftFloat z);
    static Quaternion EulerYZX(Float3 xyz);
    static Quaternion EulerYZX(SoftFloat x, SoftFloat y, SoftFloat z);
    static Quaternion EulerZXY(Float3 xyz);
    static Quaternion EulerZXY(SoftFloat x, SoftFloat y, SoftFloat z);
    static Quaternion EulerZYX(Float3 xyz);
    static Quaternion EulerZYX(SoftFloat x, SoftFloat y, SoftFloat z);
    // The builder of that order; the values 6 to 255 give Identity().
    static Quaternion Euler(Float3 xyz, Math::RotationOrder order = Math::RotationOrder::Default);
    static Quaternion Euler(SoftFloat x, SoftFloat y, SoftFloat z, Math::RotationOrder order = Math::RotationOrder::Default);

    // (Sin(h), +0, +0, Cos(h)) with h = 0.5 * angle, the sine in the axis's
    // lane.
    static Quaternion RotateX(SoftFloat angle);
    static Quaternion RotateY(SoftFloat angle);
    static Quaternion RotateZ(SoftFloat angle);

    // The rotation of the Float3X3 look frames: forward as given (NaN for a
    // forward parallel to up), or from normalised inputs with Identity() for
    // degenerate ones.
    static Quaternion LookRotation(Float3 forward, Float3 up);
    static Quaternion LookRotationSafe(Float3 forward, Float3 up);

    // Component by component with SoftFloat ==, x first: a NaN is never
    // equal, +0 equals -0.
    bool Equals(const Quaternion& x) const { return value.Equals(x.value); }
    // x must hold a Quaternion: an empty Object throws
    // Core::NullReferenceException, any other type (a Float4 too)
    // Core::InvalidCastException.
    bool Equals(const Core::Object& x) const { return Equals(x.Unbox<Quaternion>()); }
    // Math::Hash read as a signed int; +0 and -0 hash differently.
    std::int32_t GetHashCode() const;
    // "quaternion(xf, yf, zf, wf)" in the current culture, or each component
    // under format and provider.
    std::string ToString() const;
    std::string ToString(std::string_view format, const Core::FormatProvider& provider) const;
};

}  // namespace Vestrel::Mathematics
