// The Float4X4 scale, translation, translation-rotation-scale, look-at and
// projection builders, and Math::Rotate and Math::Transform.
//
// Two conventions meet here on purpose. LookAt's columns are the frame
// itself, +z toward the target, and its position: it maps the frame's own
// coordinates to world coordinates and is not a view matrix until inverted.
// The projections look down -z: clip w is the view-space -z, and the near and
// far planes lie at z = -near and z = -far. A target seen through
// FastInverse(LookAt(...)) therefore lies at +z, behind such a camera.
#include "mathematics/matrices/float4x4_transforms.h"

#include "mathematics/functions/geometry.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/transforms/quaternion.h"

namespace Vestrel::Mathematics {

namespace {

constexpr SoftFloat Zero = SoftFloat::Zero();
constexpr SoftFloat One = SoftFloat::One();
constexpr SoftFloat Two = SoftFloat::FromRaw(0x40000000u);
constexpr SoftFloat MinusTwo = SoftFloat::FromRaw(0xC0000000u);
constexpr SoftFloat Half = SoftFloat::FromRaw(0x3F000000u);

// The orthographic matrix of the reciprocal extents rx, ry, rz: the diagonal
// (2 * rx, 2 * ry, -2 * rz, 1) and the offsets in c3.
Float4X4 Orthographic(SoftFloat rx, SoftFloat ry, SoftFloat rz, Float3 offset) {
    return Float4X4(Float4(Two * rx, Zero, Zero, Zero), Float4(Zero, Two * ry, Zero, Zero),
                    Float4(Zero, Zero, MinusTwo * rz, Zero), Float4(offset, One));
}

// The perspective matrix of the x and y columns' first two lanes: depth from
// rz = 1 / (near - far), c2.w = -1 so that clip w is -z, and c3.w = 0.
Float4X4 Perspective(Float2 c0xy, Float2 c1xy, Float2 c2xy, SoftFloat near, SoftFloat far) {
    const SoftFloat rz = One / (near - far);
    return Float4X4(Float4(c0xy, Zero, Zero), Float4(c1xy, Zero, Zero),
                    Float4(c2xy, (far + near) * rz, SoftFloat::MinusOne()),
                    Float4(Zero, Zero, ((Two * near) * far) * rz, Zero));
}

}  // namespace

Float4X4 Float4X4::Scale(SoftFloat s) { return Float4X4(Float3X3::Scale(s), Float3::zero); }
Float4X4 Float4X4::Scale(SoftFloat x, SoftFloat y, SoftFloat z) {
    return Float4X4(Float3X3::Scale(x, y, z), Float3::zero);
}
Float4X4 Float4X4::Scale(Float3 scales) { return Float4X4(Float3X3::Scale(scales), Float3::zero); }

Float4X4 Float4X4::Translate(Float3 vector) { return Float4X4(Float3X3::identity, vector); }

// f = Normalize(target - eye), then the frame of LookRotation(f, up): up is
// not normalised. eye = target, or up parallel to f, gives NaN columns.
Float4X4 Float4X4::LookAt(Float3 eye, Float3 target, Float3 up) {
    return Float4X4(Float3X3::LookRotation(Math::Normalize(target - eye), up), eye);
}

Float4X4 Float4X4::Ortho(SoftFloat width, SoftFloat height, SoftFloat near, SoftFloat far) {
    const SoftFloat rz = One / (far - near);
    return Orthographic(One / width, One / height, rz, Float3(Zero, Zero, (-(far + near)) * rz));
}

Float4X4 Float4X4::OrthoOffCenter(SoftFloat left, SoftFloat right, SoftFloat bottom, SoftFloat top, SoftFloat near,
                                  SoftFloat far) {
    const SoftFloat rx = One / (right - left);
    const SoftFloat ry = One / (top - bottom);
    const SoftFloat rz = One / (far - near);
    return Orthographic(rx, ry, rz, Float3((-(right + left)) * rx, (-(top + bottom)) * ry, (-(far + near)) * rz));
}

// verticalFov is the full vertical angle.
Float4X4 Float4X4::PerspectiveFov(SoftFloat verticalFov, SoftFloat aspect, SoftFloat near, SoftFloat far) {
    const SoftFloat cot = One / SoftFloatMath::Tan(verticalFov * Half);
    return Perspective(Float2(cot / aspect, Zero), Float2(Zero, cot), Float2(Zero, Zero), near, far);
}

Float4X4 Float4X4::PerspectiveOffCenter(SoftFloat left, SoftFloat right, SoftFloat bottom, SoftFloat top,
                                        SoftFloat near, SoftFloat far) {
    const SoftFloat rx = One / (right - left);
    const SoftFloat ry = One / (top - bottom);
    return Perspective(Float2((Two * near) * rx, Zero), Float2(Zero, (Two * near) * ry),
                       Float2((left + right) * rx, (bottom + top) * ry), near, far);
}

// The rotation element is the left factor of every product.
Float4X4 Float4X4::TRS(Float3 translation, Quaternion rotation, Float3 scale) {
    const Float3X3 r(rotation);
    return Float4X4(Float3X3(r.c0 * scale.x, r.c1 * scale.y, r.c2 * scale.z), translation);
}

namespace Math {

Mathematics::Float3 Rotate(Mathematics::Float4X4 a, Mathematics::Float3 b) {
    return ((a.c0.xyz() * b.x) + (a.c1.xyz() * b.y)) + (a.c2.xyz() * b.z);
}

Mathematics::Float3 Transform(Mathematics::Float4X4 a, Mathematics::Float3 b) { return Rotate(a, b) + a.c3.xyz(); }

}  // namespace Math

}  // namespace Vestrel::Mathematics
