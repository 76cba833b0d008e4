// The columns of the rotation about an axis by an angle, written once over
// three lanes (Float3X3) and four (Float4X4, whose axis gets a fourth lane 0
// that goes through the same steps as the others).
#pragma once

#include <array>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics::RotationColumns {

// (a, b, c), with a fourth lane +0 when V has four.
template <FloatVector V>
V Column(SoftFloat a, SoftFloat b, SoftFloat c) {
    if constexpr (LaneCount<V> == 4) return V(a, b, c, SoftFloat::Zero());
    else return V(a, b, c);
}

// s = Sin(angle) and c = Cos(angle), the sine first; t = u - (u * c) lane by
// lane; column j is (u_j * t) plus the column of c and the signed u_k * s.
// The axis is used as it is: only a unit axis gives a rotation. Over four
// lanes the w lanes come out (u_j * (0 - (0 * c))) + 0: +0 for a finite axis
// and angle, NaN for a NaN cosine or an infinite axis lane.
template <FloatVector V>
std::array<V, 3> AxisAngle(V u, SoftFloat angle) {
    const SoftFloat s = SoftFloatMath::Sin(angle);
    const SoftFloat c = SoftFloatMath::Cos(angle);
    const V t = u - (u * c);
    return {(u.x * t) + Column<V>(c, u.z * s, -(u.y * s)),
            (u.y * t) + Column<V>(-(u.z * s), c, u.x * s),
            (u.z * t) + Column<V>(u.y * s, -(u.x * s), c)};
}

}  // namespace Vestrel::Mathematics::RotationColumns
