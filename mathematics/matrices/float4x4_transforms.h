// Math::Rotate and Math::Transform: a Float4X4 applied to a direction and to
// a point.
#pragma once

#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics::Math {

// Lane k: ((a.c0.k * b.x) + (a.c1.k * b.y)) + (a.c2.k * b.z); c3 and the w
// row are not used.
Mathematics::Float3 Rotate(Mathematics::Float4X4 a, Mathematics::Float3 b);
// Rotate(a, b) + a.c3, lane by lane. The w row is not used and nothing is
// divided by w: through a projection this is the clip-space x, y, z.
Mathematics::Float3 Transform(Mathematics::Float4X4 a, Mathematics::Float3 b);

}  // namespace Vestrel::Mathematics::Math
