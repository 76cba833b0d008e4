// The general 4x4 inverse written out one SoftFloat operation at a time on
// sixteen scalars, step by step as the cofactor scheme states it: the
// reference whose bits Math::Inverse must give, and the hand-written column
// its benchmark is measured against.
#pragma once

#include <array>

#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics::Testing {

// Column-major: element (row r, column j) is at 4 * j + r.
using Elements4x4 = std::array<SoftFloat, 16>;

inline Elements4x4 TranscribedInverse(const Elements4x4& e) {
    const auto m = [&e](int column, int row) { return e[static_cast<std::size_t>(4 * column + row)]; };
    enum { X, Y, Z, W };
    // The twelve 2x2 differences.
    const SoftFloat ax = (m(1, Y) * m(2, Z)) - (m(2, Y) * m(1, Z));
    const SoftFloat ay = (m(1, Z) * m(2, W)) - (m(2, Z) * m(1, W));
    const SoftFloat az = (m(0, Y) * m(3, Z)) - (m(3, Y) * m(0, Z));
    const SoftFloat aw = (m(0, Z) * m(3, W)) - (m(3, Z) * m(0, W));
    const SoftFloat bx = (m(1, X) * m(2, Z)) - (m(2, X) * m(1, Z));
    const SoftFloat by = (m(1, Y) * m(2, W)) - (m(2, Y) * m(1, W));
    const SoftFloat bz = (m(0, X) * m(3, Z)) - (m(3, X) * m(0, Z));
    const SoftFloat bw = (m(0, Y) * m(3, W)) - (m(3, Y) * m(0, W));
    const SoftFloat cx = (m(2, W) * m(1, X)) - (m(1, W) * m(2, X));
    const SoftFloat cy = (m(2, X) * m(1, Y)) - (m(1, X) * m(2, Y));
    const SoftFloat cz = (m(3, W) * m(0, X)) - (m(0, W) * m(3, X));
    const SoftFloat cw = (m(3, X) * m(0, Y)) - (m(0, X) * m(3, Y));
    // Even: (x, z, z, x); odd: (y, w, w, y); row r reversed: (c3.r, c2.r, c1.r, c0.r).
    const std::array<SoftFloat, 4> aEven{ax, az, az, ax}, aOdd{ay, aw, aw, ay};
    const std::array<SoftFloat, 4> bEven{bx, bz, bz, bx}, bOdd{by, bw, bw, by};
    const std::array<SoftFloat, 4> cEven{cx, cz, cz, cx}, cOdd{cy, cw, cw, cy};
    const auto r = [&m](int row, int lane) { return m(3 - lane, row); };

    std::array<SoftFloat, 4> n0, n1, n2, n3;
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        n0[i] = ((r(W, k) * aEven[i]) - (r(Z, k) * bOdd[i])) + (r(Y, k) * aOdd[i]);
        n1[i] = ((r(Z, k) * cEven[i]) - (r(X, k) * aOdd[i])) - (r(W, k) * bEven[i]);
        n2[i] = ((r(X, k) * bOdd[i]) - (r(Y, k) * cEven[i])) - (r(W, k) * cOdd[i]);
        n3[i] = ((r(Y, k) * bEven[i]) - (r(X, k) * aEven[i])) + (r(Z, k) * cOdd[i]);
    }
    const SoftFloat px = m(0, X) * n0[0], py = m(1, X) * n0[1], pz = m(2, X) * n0[2], pw = m(3, X) * n0[3];
    const SoftFloat sx = px + py, sy = py + px, sz = pz + pw, sw = pw + pz;
    const std::array<SoftFloat, 4> q{SoftFloat::One() / (sx - sz), SoftFloat::One() / (sy - sz),
                                     SoftFloat::One() / (sz - sx), SoftFloat::One() / (sw - sx)};
    Elements4x4 inverse;
    for (std::size_t k = 0; k < 4; ++k) {
        inverse[k] = n0[k] * q[k];
        inverse[4 + k] = n1[k] * q[k];
        inverse[8 + k] = n2[k] * q[k];
        inverse[12 + k] = n3[k] * q[k];
    }
    return inverse;
}

}  // namespace Vestrel::Mathematics::Testing
