// The inverse, fast inverse and determinant of a Float4X4.
#include "mathematics/matrices/float4x4_inverse.h"

#include <array>
#include <cstddef>

#include "mathematics/matrices/matrices.h"

namespace Vestrel::Mathematics::Math {

namespace {

// Four lanes as an array, so that one loop works them all with the same steps.
using Lanes = std::array<SoftFloat, 4>;

// Row r read from the last column to the first: (c3.r, c2.r, c1.r, c0.r).
template <int R>
Lanes ReversedRow(const Mathematics::Float4X4& m) {
    return {Lane<R>(m.c3), Lane<R>(m.c2), Lane<R>(m.c1), Lane<R>(m.c0)};
}
// (x, z, z, x) and (y, w, w, y) of a packed value.
Lanes Even(const Lanes& p) { return {p[0], p[2], p[2], p[0]}; }
Lanes Odd(const Lanes& p) { return {p[1], p[3], p[3], p[1]}; }

}  // namespace

Mathematics::Float4X4 Inverse(Mathematics::Float4X4 m) {
    const Mathematics::Float4 c0 = m.c0, c1 = m.c1, c2 = m.c2, c3 = m.c3;
    // Twelve 2x2 differences: lanes x and y pair the middle columns, lanes z
    // and w the outer ones.
    const Lanes a = {(c1.y * c2.z) - (c2.y * c1.z), (c1.z * c2.w) - (c2.z * c1.w), (c0.y * c3.z) - (c3.y * c0.z),
                     (c0.z * c3.w) - (c3.z * c0.w)};
    const Lanes b = {(c1.x * c2.z) - (c2.x * c1.z), (c1.y * c2.w) - (c2.y * c1.w), (c0.x * c3.z) - (c3.x * c0.z),
                     (c0.y * c3.w) - (c3.y * c0.w)};
    const Lanes c = {(c2.w * c1.x) - (c1.w * c2.x), (c2.x * c1.y) - (c1.x * c2.y), (c3.w * c0.x) - (c0.w * c3.x),
                     (c3.x * c0.y) - (c0.x * c3.y)};
    const Lanes ae = Even(a), ao = Odd(a), be = Even(b), bo = Odd(b), ce = Even(c), co = Odd(c);
    const Lanes rx = ReversedRow<0>(m), ry = ReversedRow<1>(m), rz = ReversedRow<2>(m), rw = ReversedRow<3>(m);

    // The four minor vectors, lane by lane, the row element the first factor.
    Lanes n0, n1, n2, n3;
    for (std::size_t k = 0; k < 4; ++k) {
        n0[k] = ((rw[k] * ae[k]) - (rz[k] * bo[k])) + (ry[k] * ao[k]);
        n1[k] = ((rz[k] * ce[k]) - (rx[k] * ao[k])) - (rw[k] * be[k]);
        n2[k] = ((rx[k] * bo[k]) - (ry[k] * ce[k])) - (rw[k] * co[k]);
        n3[k] = ((ry[k] * be[k]) - (rx[k] * ae[k])) + (rz[k] * co[k]);
    }
    const Lanes p = {c0.x * n0[0], c1.x * n0[1], c2.x * n0[2], c3.x * n0[3]};
    const Lanes s = {p[0] + p[1], p[1] + p[0], p[2] + p[3], p[3] + p[2]};
    // (d, d, -d, -d) in exact arithmetic: the negative lanes give the signs
    // the minors leave out. One q serves all four columns.
    const Lanes d = {s[0] - s[2], s[1] - s[2], s[2] - s[0], s[3] - s[0]};
    Lanes q;
    for (std::size_t k = 0; k < 4; ++k) q[k] = SoftFloat::One() / d[k];
    const auto column = [&q](const Lanes& n) {
        return Mathematics::Float4(n[0] * q[0], n[1] * q[1], n[2] * q[2], n[3] * q[3]);
    };
    return Mathematics::Float4X4(column(n0), column(n1), column(n2), column(n3));
}

Mathematics::Float4X4 FastInverse(Mathematics::Float4X4 m) {
    using Mathematics::Float4;
    const Mathematics::Float3x4 block(m.c0.xyz(), m.c1.xyz(), m.c2.xyz(), m.c3.xyz());
    const Mathematics::Float3x4 inverse = FastInverse(block);
    const SoftFloat zero(0);
    return Mathematics::Float4X4(Float4(inverse.c0, zero), Float4(inverse.c1, zero), Float4(inverse.c2, zero),
                                 Float4(inverse.c3, SoftFloat::One()));
}

SoftFloat Determinant(Mathematics::Float4X4 m) {
    using Mathematics::Float4;
    const Float4 c0 = m.c0, c1 = m.c1, c2 = m.c2, c3 = m.c3;
    // The 2x2 minor of rows z and w in columns i and j, formed afresh each time.
    const auto zw = [](Float4 ci, Float4 cj) { return (ci.z * cj.w) - (ci.w * cj.z); };
    const SoftFloat m0 = ((c1.y * zw(c2, c3)) - (c2.y * zw(c1, c3))) + (c3.y * zw(c1, c2));
    const SoftFloat m1 = ((c0.y * zw(c2, c3)) - (c2.y * zw(c0, c3))) + (c3.y * zw(c0, c2));
    const SoftFloat m2 = ((c0.y * zw(c1, c3)) - (c1.y * zw(c0, c3))) + (c3.y * zw(c0, c1));
    const SoftFloat m3 = ((c0.y * zw(c1, c2)) - (c1.y * zw(c0, c2))) + (c2.y * zw(c0, c1));
    return (((c0.x * m0) - (c1.x * m1)) + (c2.x * m2)) - (c3.x * m3);
}

}  // namespace Vestrel::Mathematics::Math
