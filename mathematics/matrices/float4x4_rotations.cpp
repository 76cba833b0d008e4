// The Float4X4 rotations: a rotation block beside a translation, from a
// Float3X3, a quaternion or a rigid transform, and the axis-angle, Euler and
// single-axis builders, each the Float3X3 builder of the same name with row 3
// (0, 0, 0, 1).
#include "mathematics/matrices/float4x4_rotations.h"

#include "mathematics/matrices/axis_angle_columns.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/transforms/quaternion.h"
#include "mathematics/transforms/rigid_transform.h"

namespace Vestrel::Mathematics {

// Every builder below but AxisAngle ends in this constructor. It only places values: the block's
// columns get w +0 and the translation gets w 1, so row 3 stays exactly (0, 0, 0, 1) even when the
// block holds NaN. A translation of (5, 6, 7) gives c3 = (5, 6, 7, 1).
Float4X4::Float4X4(Float3X3 rotation, Float3 translation)
    : Float4X4(Float4(rotation.c0, SoftFloat::Zero()), Float4(rotation.c1, SoftFloat::Zero()),
               Float4(rotation.c2, SoftFloat::Zero()), Float4(translation, SoftFloat::One())) {}

// The quaternion is not normalised on the way, so one that is not of unit length gives a block
// that is not a pure rotation.
Float4X4::Float4X4(Quaternion rotation, Float3 translation) : Float4X4(Float3X3(rotation), translation) {}

Float4X4::Float4X4(RigidTransform transform) : Float4X4(transform._rot, transform._pos) {}

// The only builder here whose w row is computed: see RotationColumns::AxisAngle.
Float4X4 Float4X4::AxisAngle(Float3 axis, SoftFloat angle) {
    // The axis goes in with w +0 because the columns come back four lanes wide, their w lanes
    // computed along with the rest. Going through the Float3X3 builder instead would change row 3
    // for an infinite axis lane or a NaN cosine.
    const auto columns = RotationColumns::AxisAngle(Float4(axis, SoftFloat::Zero()), angle);
    return Float4X4(columns[0], columns[1], columns[2], Float4(Float3::zero, SoftFloat::One()));
}

// The letters give the order of the turns. For xyz = (pi/2, pi/2, 0), EulerXYZ takes +y to +z and
// then to +x, while EulerYXZ leaves +y in place first and ends at +z, up to rounding.
Float4X4 Float4X4::EulerXYZ(Float3 xyz) { return Float4X4(Float3X3::EulerXYZ(xyz), Float3::zero); }
Float4X4 Float4X4::EulerXZY(Float3 xyz) { return Float4X4(Float3X3::EulerXZY(xyz), Float3::zero); }
Float4X4 Float4X4::EulerYXZ(Float3 xyz) { return Float4X4(Float3X3::EulerYXZ(xyz), Float3::zero); }
Float4X4 Float4X4::EulerYZX(Float3 xyz) { return Float4X4(Float3X3::EulerYZX(xyz), Float3::zero); }
Float4X4 Float4X4::EulerZXY(Float3 xyz) { return Float4X4(Float3X3::EulerZXY(xyz), Float3::zero); }
Float4X4 Float4X4::EulerZYX(Float3 xyz) { return Float4X4(Float3X3::EulerZYX(xyz), Float3::zero); }

// Arguments are matched to axes, not to the order of turning: EulerZYX still takes the x angle
// first.
Float4X4 Float4X4::EulerXYZ(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerXYZ(Float3(x, y, z)); }
Float4X4 Float4X4::EulerXZY(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerXZY(Float3(x, y, z)); }
Float4X4 Float4X4::EulerYXZ(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerYXZ(Float3(x, y, z)); }
Float4X4 Float4X4::EulerYZX(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerYZX(Float3(x, y, z)); }
Float4X4 Float4X4::EulerZXY(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerZXY(Float3(x, y, z)); }
Float4X4 Float4X4::EulerZYX(SoftFloat x, SoftFloat y, SoftFloat z) { return EulerZYX(Float3(x, y, z)); }

// Orders 6 to 255 give the Float3X3 identity, so this identity.
Float4X4 Float4X4::Euler(Float3 xyz, Math::RotationOrder order) {
    return Float4X4(Float3X3::Euler(xyz, order), Float3::zero);
}
Float4X4 Float4X4::Euler(SoftFloat x, SoftFloat y, SoftFloat z, Math::RotationOrder order) {
    return Euler(Float3(x, y, z), order);
}

Float4X4 Float4X4::RotateX(SoftFloat angle) { return Float4X4(Float3X3::RotateX(angle), Float3::zero); }
Float4X4 Float4X4::RotateY(SoftFloat angle) { return Float4X4(Float3X3::RotateY(angle), Float3::zero); }
Float4X4 Float4X4::RotateZ(SoftFloat angle) { return Float4X4(Float3X3::RotateZ(angle), Float3::zero); }

namespace Math {

// Inside Math the name Float4X4 means these functions, so the class has to be written
// Mathematics::Float4X4.
Mathematics::Float4X4 Float4X4(Mathematics::Float3X3 rotation, Mathematics::Float3 translation) {
    return Mathematics::Float4X4(rotation, translation);
}
Mathematics::Float4X4 Float4X4(Mathematics::Quaternion rotation, Mathematics::Float3 translation) {
    return Mathematics::Float4X4(rotation, translation);
}
// The constructor is explicit, so the result must name it; returning transform alone would not
// compile.
Mathematics::Float4X4 Float4X4(Mathematics::RigidTransform transform) { return Mathematics::Float4X4(transform); }

}  // namespace Math

}  // namespace Vestrel::Mathematics
