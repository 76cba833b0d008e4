// Math: determinants and inverses of Float2X2 and Float3X3, the fast inverse
// of a Float3x4 rotation and translation, and the orthonormalisation of a
// Float3X3. No singularity test: a zero determinant gives infinities and NaN.
#pragma once

#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics::Math {

// (m00 * m11) - (m01 * m10).
SoftFloat Determinant(Mathematics::Float2X2 m);
// r = 1 / Determinant(m); c0 = (m11 * r, (-m10) * r), c1 = ((-m01) * r,
// m00 * r): the off-diagonal elements flip before the product, so the
// inverse of the identity has -0 off the diagonal.
Mathematics::Float2X2 Inverse(Mathematics::Float2X2 m);

// Expansion along the first row: ((m00 * A) - (m01 * B)) + (m02 * C) with
// A, B, C the 2x2 minors of rows 1 and 2.
SoftFloat Determinant(Mathematics::Float3X3 m);
// The cofactor columns k0, k1, k2 times r = 1 / d, where d is the first row
// dotted with k0: a determinant formed otherwise than by Determinant, whose
// last bits may differ from it.
Mathematics::Float3X3 Inverse(Mathematics::Float3X3 m);

// Takes the 3x3 block for a rotation and c3 for a translation p: the block
// transposed, and c3 = -(((r0 * p.x) + (r1 * p.y)) + (r2 * p.z)) over the
// transposed columns r0, r1, r2, the sums flipped. Nothing checks that the
// block is a rotation.
Mathematics::Float3x4 FastInverse(Mathematics::Float3x4 m);

// One Gram-Schmidt step: c0 / |c0|, then c1 less its projection on that unit
// column, normalised, and their cross product; c2 is never read. The
// projection is taken on the normalised c0, so the columns are orthogonal for
// any length of c0 (the bits are those of projecting on c0 itself whenever
// c0's squared length is exactly 1). Either length not above 1e-30, or not
// finite (a squared length that overflowed), or NaN gives the identity.
Mathematics::Float3X3 Orthonormalize(Mathematics::Float3X3 i);

}  // namespace Vestrel::Mathematics::Math
