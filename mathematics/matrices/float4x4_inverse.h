// Math: the inverse, the fast inverse of a rotation and translation, and the
// determinant of a Float4X4. No singularity test: a singular matrix gives
// infinities and NaN.
#pragma once

#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics::Math {

// The general inverse by a four-lane cofactor scheme: twelve 2x2 differences
// packed in three four-lane values, four minor vectors, and one vector q of
// reciprocal denominators for all four columns. In exact arithmetic the
// denominators are (d, d, -d, -d); computed, they may differ in their last
// bits, so an element can differ from 1/a in its last bit, and the inverse of
// the identity has -0 in lanes z and w of its columns.
Mathematics::Float4X4 Inverse(Mathematics::Float4X4 m);
// The FastInverse of the Float3x4 of m's block and translation, with w lanes
// +0 and c3.w 1: the block transposed and c3 the flipped sums. The w row of m
// is not read; nothing checks that the block is a rotation.
Mathematics::Float4X4 FastInverse(Mathematics::Float4X4 m);
// The expansion along the first row through the 2x2 minors of rows z and w.
SoftFloat Determinant(Mathematics::Float4X4 m);

}  // namespace Vestrel::Mathematics::Math
