// Vector geometry of Math: lengths and distances (also of SoftFloat), and,
// over Float2/Float3/Float4, normalisation, the cross product, reflection,
// refraction, projection, face-forwarding, the unit direction vectors and the
// Float4 lane rearrangements. Truncating arithmetic is not associative, so each
// sum and product runs in exactly the order written; dot products go through
// Dot, summed from lane x upward.
#pragma once

#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics::Math {

// SoftFloat::Abs, so a NaN keeps its sign.
inline SoftFloat Length(SoftFloat x) { return SoftFloat::Abs(x); }
inline SoftFloat LengthSqr(SoftFloat x) { return x * x; }
// The difference is y - x, y on the left.
inline SoftFloat Distance(SoftFloat x, SoftFloat y) { return SoftFloat::Abs(y - x); }
inline SoftFloat DistanceSqr(SoftFloat x, SoftFloat y) {
    const SoftFloat difference = y - x;
    return difference * difference;
}

}  // namespace Vestrel::Mathematics::Math
