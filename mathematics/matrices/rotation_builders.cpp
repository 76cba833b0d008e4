// The rotation and scale builders of Float2X2 and Float3X3, the upper-left
// block of a Float4X4 and the rotation matrix of a quaternion.
#include "mathematics/matrices/rotation_builders.h"

#include "mathematics/functions/geometry.h"
#include "mathematics/matrices/axis_angle_columns.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/transforms/quaternion.h"

namespace Vestrel::Mathematics {

namespace {

constexpr SoftFloat Zero = SoftFloat::Zero();
constexpr SoftFloat One = SoftFloat::One();

// Each of the three squared lengths LookRotationSafe tests must lie strictly
// between 1e-35 and 1e35; a NaN or an infinity fails.
bool UsableSquaredLength(SoftFloat lengthSqr) {
    return lengthSqr > SoftFloat::FromRaw(0x0554AD2Eu) && lengthSqr < SoftFloat::FromRaw(0x799A130Cu);
}

}  // namespace

Float2X2 Float2X2::Rotate(SoftFloat angle) {
    const SoftFloat s = SoftFloatMath::Sin(angle);
    const SoftFloat c = SoftFloatMath::Cos(angle);
    return Float2X2(Float2(c, s), Float2(-s, c));
}

Float2X2 Float2X2::Scale(SoftFloat s) { return Scale(s, s); }
Float2X2 Float2X2::Scale(SoftFloat x, SoftFloat y) { return Float2X2(Float2(x, Zero), Float2(Zero, y)); }
Float2X2 Float2X2::Scale(Float2 v) { return Scale(v.x, v.y); }

Float3X3::Float3X3(Float4X4 f4X4) : Float3X3(f4X4.c0.xyz(), f4X4.c1.xyz(), f4X4.c2.xyz()) {}

// d is the doubled vector part; every element ends with the identity's
// element added, which also turns a -0 into +0, so (0, 0, 0, w) gives
// exactly the identity for every finite w.
Float3X3::Float3X3(Quaternion q) : Float3X3(identity) {
    const SoftFloat x = q.value.x, y = q.value.y, z = q.value.z, w = q.value.w;
    const Float3 d(x + x, y + y, z + z);
    c0 = Float3((d.y * -y) - (d.z * z), (d.y * x) - (d.z * -w), (d.y * -w) - (d.z * -x)) + c0;
    c1 = Float3((d.z * -w) - (d.x * -y), (d.z * -z) - (d.x * x), (d.z * y) - (d.x * -w)) + c1;
    c2 = Float3((d.x * z) - (d.y * -w), (d.x * -w) - (d.y * -z), (d.x * -x) - (d.y * y)) + c2;
}

Float3X3 Float3X3::AxisAngle(Float3 axis, SoftFloat angle) {
    const auto columns = RotationColumns::AxisAngle(axis, angle);
    return Float3X3(columns[0], columns[1], columns[2]);
}

Float3X3 Float3X3::RotateX(SoftFloat angle) {
    const SoftFloat s = SoftFloatMath::Sin(angle);
    const SoftFloat c = SoftFloatMath::Cos(angle);
    return Float3X3(Float3(One, Zero, Zero), Float3(Zero, c, s), Float3(Zero, -s, c));
}

Float3X3 Float3X3::RotateY(SoftFloat angle) {
    const SoftFloat s = SoftFloatMath::Sin(angle);
    const SoftFloat c = SoftFloatMath::Cos(angle);
    return Float3X3(Float3(c, Zero, -s), Float3(Zero, One, Zero), Float3(s, Zero, c));
}

Float3X3 Float3X3::RotateZ(SoftFloat angle) {
    const SoftFloat s = SoftFloatMath::Sin(angle);
    const SoftFloat c = SoftFloatMath::Cos(angle);
    return Float3X3(Float3(c, s, Zero), Float3(-s, c, Zero), Float3(Zero, Zero, One));
}

Float3X3 Float3X3::Scale(SoftFloat s) { return Scale(s, s, s); }
Float3X3 Float3X3::Scale(SoftFloat x, SoftFloat y, SoftFloat z) {
    return Float3X3(Float3(x, Zero, Zero), Float3(Zero, y, Zero), Float3(Zero, Zero, z));
}
Float3X3 Float3X3::Scale(Float3 v) { return Scale(v.x, v.y, v.z); }

// Nothing is tested and forward is kept as given: a rotation only for a unit
// forward not parallel to up.
Float3X3 Float3X3::LookRotation(Float3 forward, Float3 up) {
    const Float3 t = Math::Normalize(Math::Cross(up, forward));
    return Float3X3(t, Math::Cross(forward, t), forward);
}

// Both directions and their cross product are normalised lane * (1 / length),
// the lane on the left; the identity unless all three squared lengths are
// usable.
Float3X3 Float3X3::LookRotationSafe(Float3 forward, Float3 up) {
    const SoftFloat lf = Math::Dot(forward, forward);
    const SoftFloat lu = Math::Dot(up, up);
    const Float3 f = forward * (One / SoftFloatMath::Sqrt(lf));
    const Float3 u = up * (One / SoftFloatMath::Sqrt(lu));
    const Float3 t = Math::Cross(u, f);
    const SoftFloat lt = Math::Dot(t, t);
    const Float3 tn = t * (One / SoftFloatMath::Sqrt(lt));
    if (!(UsableSquaredLength(lf) && UsableSquaredLength(lu) && UsableSquaredLength(lt))) return identity;
    return Float3X3(tn, Math::Cross(f, tn), f);
}

namespace Math {

Mathematics::Float3X3 Float3X3(Mathematics::Float4X4 f4X4) { return Mathematics::Float3X3(f4X4); }
Mathematics::Float3X3 Float3X3(Mathematics::Quaternion rotation) { return Mathematics::Float3X3(rotation); }

}  // namespace Math

}  // namespace Vestrel::Mathematics
