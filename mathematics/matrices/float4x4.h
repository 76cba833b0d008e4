// Float4X4: the square four-row matrix of SoftFloat elements, held as
// four Float4 columns c0 to c3; element (row r, column j) is lane r of cj.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_identity.h"
#include "mathematics/matrices/rotation_order.h"

namespace Vestrel::Mathematics {

class Quaternion;
class RigidTransform;

template <>
struct MatrixTraits<Float4X4> : FloatMatrixTraits<Float4X4, 102, Float4X4> {
    static constexpr std::string_view TextPattern = "Float4x4({0}f, {1}f, {2}f, {3}f,  {4}f, {5}f, {6}f, {7}f,  {8}f, {9}f, {10}f, {11}f,  {12}f, {13}f, {14}f, {15}f)";
};

class Float4X4 : public FloatMatrixBase<Float4X4>, public MatrixIdentity<Float4X4> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float4X4() = default;

    // A rotation block beside a translation: c0 to c2 the block with w 0,
    // c3 = (translation, 1). From a quaternion, the block is the Float3X3 it
    // builds; from a rigid transform, that of _rot beside _pos.
    Float4X4(Float3X3 rotation, Float3 translation);
    Float4X4(Quaternion rotation, Float3 translation);
    explicit Float4X4(RigidTransform transform);

    // The rotation builders: each the Float3X3 builder of the same name
    // beside row 3 (0, 0, 0, 1); AxisAngle alone computes its w row (+0 for a
    // finite axis and angle, NaN for a NaN cosine or an infinite axis lane).
    static Float4X4 AxisAngle(Float3 axis, SoftFloat angle);
    static Float4X4 EulerXYZ(Float3 xyz);
    static Float4X4 EulerXYZ(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float4X4 EulerXZY(Float3 xyz);
    static Float4X4 EulerXZY(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float4X4 EulerYXZ(Float3 xyz);
    static Float4X4 EulerYXZ(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float4X4 EulerYZX(Float3 xyz);
    static Float4X4 EulerYZX(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float4X4 EulerZXY(Float3 xyz);
    static Float4X4 EulerZXY(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float4X4 EulerZYX(Float3 xyz);
    static Float4X4 EulerZYX(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float4X4 Euler(Float3 xyz, Math::RotationOrder order = Math::RotationOrder::Default);
    static Float4X4 Euler(SoftFloat x, SoftFloat y, SoftFloat z, Math::RotationOrder order = Math::RotationOrder::Default);
    static Float4X4 RotateX(SoftFloat angle);
    static Float4X4 RotateY(SoftFloat angle);
    static Float4X4 RotateZ(SoftFloat angle);

    // Scale, translation and translation-rotation-scale: placements, and in
    // TRS each rotation element times its column's scale.
    static Float4X4 Scale(SoftFloat s);
    static Float4X4 Scale(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float4X4 Scale(Float3 scales);
    static Float4X4 Translate(Float3 vector);
    static Float4X4 TRS(Float3 translation, Quaternion rotation, Float3 scale);
    // The frame at eye whose c2 is the unit direction toward target (+z
    // toward the target), not inverted; up is not normalised.
    static Float4X4 LookAt(Float3 eye, Float3 target, Float3 up);
    // Projections looking down -z: the planes z = -near and z = -far go to
    // clip z -1 and +1 (after the division by w for the perspectives, whose
    // clip w is -z).
    static Float4X4 Ortho(SoftFloat width, SoftFloat height, SoftFloat near, SoftFloat far);
    static Float4X4 OrthoOffCenter(SoftFloat left, SoftFloat right, SoftFloat bottom, SoftFloat top, SoftFloat near,
                                   SoftFloat far);
    static Float4X4 PerspectiveFov(SoftFloat verticalFov, SoftFloat aspect, SoftFloat near, SoftFloat far);
    static Float4X4 PerspectiveOffCenter(SoftFloat left, SoftFloat right, SoftFloat bottom, SoftFloat top,
                                         SoftFloat near, SoftFloat far);
};

}  // namespace Vestrel::Mathematics
