// Float3X3: the square three-row matrix of SoftFloat elements, held as
// three Float3 columns c0 to c2; element (row r, column j) is lane r of cj.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_identity.h"
#include "mathematics/matrices/rotation_order.h"

namespace Vestrel::Mathematics {

class Quaternion;

template <>
struct MatrixTraits<Float3X3> : FloatMatrixTraits<Float3X3, 224, Float3X3> {
    static constexpr std::string_view TextPattern = "Float3x3({0}f, {1}f, {2}f,  {3}f, {4}f, {5}f,  {6}f, {7}f, {8}f)";
};

class Float3X3 : public FloatMatrixBase<Float3X3>, public MatrixIdentity<Float3X3> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float3X3() = default;

    // The upper-left block of f4X4, bit for bit; also the explicit conversion.
    explicit Float3X3(Float4X4 f4X4);
    // The rotation matrix of q as given, not normalised: from the doubled
    // vector part, each element ending with the identity's element added.
    explicit Float3X3(Quaternion q);

    // Angles are radians; s = Sin(angle) is taken before c = Cos(angle). No
    // builder normalises the axis or direction it is given, but
    // LookRotationSafe.

    // The right-handed rotation about a unit axis.
    static Float3X3 AxisAngle(Float3 axis, SoftFloat angle);
    // The right-handed rotations about one axis: RotateX turns y toward z,
    // RotateY z toward x, RotateZ x toward y.
    static Float3X3 RotateX(SoftFloat angle);
    static Float3X3 RotateY(SoftFloat angle);
    static Float3X3 RotateZ(SoftFloat angle);
    // Diagonal matrices: the diagonal copied bit for bit, +0 elsewhere.
    static Float3X3 Scale(SoftFloat s);
    static Float3X3 Scale(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float3X3 Scale(Float3 v);
    // c2 = forward as given, c0 = the unit vector along up x forward, c1 =
    // forward x c0: a rotation for a unit forward not parallel to up, NaN in
    // c0 and c1 when it is parallel.
    static Float3X3 LookRotation(Float3 forward, Float3 up);
    // The same frame from forward and up normalised first; the identity when
    // a squared length of forward, up or their cross product is not strictly
    // between 1e-35 and 1e35 (zero, tiny, huge, infinite, NaN, parallel).
    static Float3X3 LookRotationSafe(Float3 forward, Float3 up);

    // Euler rotations: EulerABC turns about the fixed axis A by its angle,
    // then about B, then about C (R_C * R_B * R_A as real numbers), with its
    // own closed form over Sin(x), Sin(y), Sin(z), Cos(x), Cos(y), Cos(z).
    static Float3X3 EulerXYZ(Float3 xyz);
    static Float3X3 EulerXYZ(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float3X3 EulerXZY(Float3 xyz);
    static Float3X3 EulerXZY(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float3X3 EulerYXZ(Float3 xyz);
    static Float3X3 EulerYXZ(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float3X3 EulerYZX(Float3 xyz);
    static Float3X3 EulerYZX(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float3X3 EulerZXY(Float3 xyz);
    static Float3X3 EulerZXY(SoftFloat x, SoftFloat y, SoftFloat z);
    static Float3X3 EulerZYX(Float3 xyz);
    static Float3X3 EulerZYX(SoftFloat x, SoftFloat y, SoftFloat z);
    // The builder of that order; values 6 to 255 give the identity.
    static Float3X3 Euler(Float3 xyz, Math::RotationOrder order = Math::RotationOrder::Default);
    static Float3X3 Euler(SoftFloat x, SoftFloat y, SoftFloat z, Math::RotationOrder order = Math::RotationOrder::Default);
};

}  // namespace Vestrel::Mathematics
