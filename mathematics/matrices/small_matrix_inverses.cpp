// Determinants, inverses and orthonormalisation of the small float matrices.
#include "mathematics/matrices/small_matrix_inverses.h"

#include "mathematics/functions/geometry.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"

namespace Vestrel::Mathematics::Math {

namespace {

// Closed-form algebra on column-stored matrices: each function reads the columns, forms products
// or dot products and builds its result directly, with no pivoting or iteration. Sums and products
// are grouped explicitly because SoftFloat arithmetic is not associative, so regrouping can change
// the result bits.
constexpr SoftFloat One = SoftFloat::One();

// Above 1e-30 and finite: a length Orthonormalize can divide by.
bool UsableLength(SoftFloat length) { return length > SoftFloat::FromRaw(0x0DA24260u) && length.IsFinite(); }

}  // namespace

SoftFloat Determinant(Mathematics::Float2X2 m) { return (m.c0.x * m.c1.y) - (m.c1.x * m.c0.y); }

Mathematics::Float2X2 Inverse(Mathematics::Float2X2 m) {
    using Mathematics::Float2;
    // One division, then four products: for diagonal (2, 4) the determinant is 8, r is 0.125 and
    // the inverse's diagonal is (0.5, 0.25).
    const SoftFloat r = One / Determinant(m);
    return Mathematics::Float2X2(Float2(m.c1.y * r, (-m.c0.y) * r), Float2((-m.c1.x) * r, m.c0.x * r));
}

SoftFloat Determinant(Mathematics::Float3X3 m) {
    const SoftFloat a = (m.c1.y * m.c2.z) - (m.c1.z * m.c2.y);
    const SoftFloat b = (m.c0.y * m.c2.z) - (m.c0.z * m.c2.y);
    const SoftFloat c = (m.c0.y * m.c1.z) - (m.c0.z * m.c1.y);
    return ((m.c0.x * a) - (m.c1.x * b)) + (m.c2.x * c);
}

Mathematics::Float3X3 Inverse(Mathematics::Float3X3 m) {
    using Mathematics::Float3;
    // mRC is row R, column C, so m01 comes from c1.x.
    const SoftFloat m00 = m.c0.x, m01 = m.c1.x, m02 = m.c2.x;
    const SoftFloat m10 = m.c0.y, m11 = m.c1.y, m12 = m.c2.y;
    const SoftFloat m20 = m.c0.z, m21 = m.c1.z, m22 = m.c2.z;
    // k0, k1 and k2 are row1 x row2, row2 x row0 and row0 x row1. Operand order carries the
    // cofactor signs, so nothing is negated afterwards.
    const Float3 k0((m11 * m22) - (m12 * m21), (m12 * m20) - (m10 * m22), (m10 * m21) - (m11 * m20));
    const Float3 k1((m02 * m21) - (m01 * m22), (m00 * m22) - (m02 * m20), (m01 * m20) - (m00 * m21));
    const Float3 k2((m01 * m12) - (m02 * m11), (m02 * m10) - (m00 * m12), (m00 * m11) - (m01 * m10));
    const SoftFloat r = One / Dot(Float3(m00, m01, m02), k0);
    return Mathematics::Float3X3(k0 * r, k1 * r, k2 * r);
}

Mathematics::Float3x4 FastInverse(Mathematics::Float3x4 m) {
    using Mathematics::Float3;
    const Float3 r0(m.c0.x, m.c1.x, m.c2.x);
    const Float3 r1(m.c0.y, m.c1.y, m.c2.y);
    const Float3 r2(m.c0.z, m.c1.z, m.c2.z);
    const Float3 p = m.c3;
    // For a quarter turn about z and p = (1, 2, 3), the sum is (2, -1, 3) and c3 becomes (-2, 1,
    // -3).
    return Mathematics::Float3x4(r0, r1, r2, -(((r0 * p.x) + (r1 * p.y)) + (r2 * p.z)));
}

Mathematics::Float3X3 Orthonormalize(Mathematics::Float3X3 i) {
    using Mathematics::Float3;
    const SoftFloat lenU = SoftFloatMath::Sqrt(Dot(i.c0, i.c0));
    const Float3 a = i.c0 / lenU;
    // With c0 = (2, 0, 0) and c1 = (3, 4, 0), a is (1, 0, 0) and v is (0, 4, 0). Parallel columns
    // leave v near zero, which the lenV test catches.
    const Float3 v = i.c1 - (a * Dot(i.c1, a));
    const SoftFloat lenV = SoftFloatMath::Sqrt(Dot(v, v));
    // The fallback columns (1, 0, 0), (0, 1, 0) and their cross product are
    // the identity, bit for bit.
    if (!(UsableLength(lenU) && UsableLength(lenV))) return Mathematics::Float3X3::identity;
    const Float3 b = v / lenV;
    // The cross product makes the result right-handed, so a reflection in the input is lost.
    return Mathematics::Float3X3(a, b, Cross(a, b));
}

}  // namespace Vestrel::Mathematics::Math
