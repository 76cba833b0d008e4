// The RigidTransform constructors from matrices, its builders, text and hash
// code.
#include "mathematics/transforms/rigid_transform.h"

#include "mathematics/matrices/matrices.h"
#include "mathematics/transforms/rigid_transform_operations.h"
#include "mathematics/transforms/component_text.h"

namespace Vestrel::Mathematics {

// Pairs a rotation quaternion with a translation, from matrices or from the Quaternion builders.
// The rotation builders compute nothing themselves: each calls its Quaternion namesake and passes
// the result to Rotation, which adds a zero translation. Translate does the reverse, with the
// identity rotation. Hash and text read the stored pair.
RigidTransform::RigidTransform(Float3X3 rotation, Float3 translation) : _rot(rotation), _pos(translation) {}

// Only the upper-left 3x3 block and the top three entries of c3 are used, and no scale is kept: a
// diagonal of 2, 2, 2, 1 gives the identity rotation.
RigidTransform::RigidTransform(Float4X4 transform) : _rot(transform), _pos(transform.c3.xyz()) {}

namespace {
// With a zero translation the transform turns about the origin, so a point there stays in place.
RigidTransform Rotation(Quaternion rotation) { return RigidTransform(rotation, Float3::zero); }
}  // namespace

RigidTransform RigidTransform::AxisAngle(Float3 axis, SoftFloat angle) {
    return Rotation(Quaternion::AxisAngle(axis, angle));
}
// xyz.x is the turn about x in every order; the name sets only the sequence. EulerZYX of (a, b, c)
// turns by c about z first.
RigidTransform RigidTransform::EulerXYZ(Float3 xyz) { return Rotation(Quaternion::EulerXYZ(xyz)); }
RigidTransform RigidTransform::EulerXZY(Float3 xyz) { return Rotation(Quaternion::EulerXZY(xyz)); }
RigidTransform RigidTransform::EulerYXZ(Float3 xyz) { return Rotation(Quaternion::EulerYXZ(xyz)); }
RigidTransform RigidTransform::EulerYZX(Float3 xyz) { return Rotation(Quaternion::EulerYZX(xyz)); }
RigidTransform RigidTransform::EulerZXY(Float3 xyz) { return Rotation(Quaternion::EulerZXY(xyz)); }
RigidTransform RigidTransform::EulerZYX(Float3 xyz) { return Rotation(Quaternion::EulerZYX(xyz)); }
RigidTransform RigidTransform::EulerXYZ(SoftFloat x, SoftFloat y, SoftFloat z) {
    return Rotation(Quaternion::EulerXYZ(x, y, z));
}
RigidTransform RigidTransform::EulerXZY(SoftFloat x, SoftFloat y, SoftFloat z) {
    return Rotation(Quaternion::EulerXZY(x, y, z));
}
RigidTransform RigidTransform::EulerYXZ(SoftFloat x, SoftFloat y, SoftFloat z) {
    return Rotation(Quaternion::EulerYXZ(x, y, z));
}
RigidTransform RigidTransform::EulerYZX(SoftFloat x, SoftFloat y, SoftFloat z) {
    return Rotation(Quaternion::EulerYZX(x, y, z));
}
RigidTransform RigidTransform::EulerZXY(SoftFloat x, SoftFloat y, SoftFloat z) {
    return Rotation(Quaternion::EulerZXY(x, y, z));
}
RigidTransform RigidTransform::EulerZYX(SoftFloat x, SoftFloat y, SoftFloat z) {
    return Rotation(Quaternion::EulerZYX(x, y, z));
}
// An order outside the six gives the identity rotation, and so with the zero translation the
// identity transform.
RigidTransform RigidTransform::Euler(Float3 xyz, Math::RotationOrder order) {
    return Rotation(Quaternion::Euler(xyz, order));
}
RigidTransform RigidTransform::Euler(SoftFloat x, SoftFloat y, SoftFloat z, Math::RotationOrder order) {
    return Rotation(Quaternion::Euler(x, y, z, order));
}
RigidTransform RigidTransform::RotateX(SoftFloat angle) { return Rotation(Quaternion::RotateX(angle)); }
RigidTransform RigidTransform::RotateY(SoftFloat angle) { return Rotation(Quaternion::RotateY(angle)); }
RigidTransform RigidTransform::RotateZ(SoftFloat angle) { return Rotation(Quaternion::RotateZ(angle)); }
// The vector is stored as given, with no check for NaN or infinity.
RigidTransform RigidTransform::Translate(Float3 vector) { return RigidTransform(Quaternion::Identity(), vector); }

std::int32_t RigidTransform::GetHashCode() const { return static_cast<std::int32_t>(Math::Hash(*this)); }

namespace {
// Placeholders 0 to 3 take the rotation and 4 to 6 the translation, so both ToString forms must
// pass their seven components in that order. The two spaces between the groups are part of the
// text.
constexpr std::string_view TextPattern = "RigidTransform(({0}f, {1}f, {2}f, {3}f),  ({4}f, {5}f, {6}f))";
}  // namespace

std::string RigidTransform::ToString() const {
    // Under a culture with a decimal comma, 0.5 appears as 0,5f beside the literal commas of the
    // pattern, so that text cannot be split at its commas.
    return ComponentText::Fill(TextPattern, ComponentText::Plain{}, _rot.value.x, _rot.value.y, _rot.value.z, _rot.value.w,
                               _pos.x, _pos.y, _pos.z);
}

std::string RigidTransform::ToString(std::string_view format, const Core::FormatProvider& provider) const {
    return ComponentText::Fill(TextPattern, ComponentText::Formatted{format, provider}, _rot.value.x, _rot.value.y,
                         _rot.value.z, _rot.value.w, _pos.x, _pos.y, _pos.z);
}

}  // namespace Vestrel::Mathematics
