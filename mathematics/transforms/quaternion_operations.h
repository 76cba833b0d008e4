// The Quaternion section of Math: conjugate and inverse, dot, length and
// normalisation, exponential and logarithm, the quaternion product, rotation
// of vectors, Nlerp and Slerp, the forward direction and the hashes. Every
// sum and product keeps the grouping and left operand written beside it; the
// multiplications by +1 and -1 are real SoftFloat multiplications, so a NaN
// keeps its sign bit through them. Inside namespace Math the name Quaternion
// is the construction function: the type is Mathematics::Quaternion there.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/transforms/quaternion.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics::Math {

// (x * -1, y * -1, z * -1, w * +1).
Mathematics::Quaternion Conjugate(Mathematics::Quaternion q);
// The conjugate of r * q with r = one / LengthSqr(q); a zero q gives NaN.
Mathematics::Quaternion Inverse(Mathematics::Quaternion q);

// ((a.x*b.x + a.y*b.y) + a.z*b.z) + a.w*b.w.
SoftFloat Dot(Mathematics::Quaternion a, Mathematics::Quaternion b);
SoftFloat Length(Mathematics::Quaternion q);
SoftFloat LengthSqr(Mathematics::Quaternion q);
// r * q with r = one / Length(q); a zero q gives NaN.
Mathematics::Quaternion Normalize(Mathematics::Quaternion q);
// q * r when LengthSqr(q) > FloatMinNormal (strict), else Identity or
// defaultvalue (also for a NaN squared length). An infinite squared length
// passes the test and gives zero or NaN components.
Mathematics::Quaternion NormalizeSafe(Mathematics::Quaternion q);
Mathematics::Quaternion NormalizeSafe(Mathematics::Quaternion q, Mathematics::Quaternion defaultvalue);

// The exponential of the pure vector part, w ignored; Exp scales it by
// Exp(w). A zero vector part gives NaN (zero times an infinite reciprocal).
Mathematics::Quaternion Unitexp(Mathematics::Quaternion q);
Mathematics::Quaternion Exp(Mathematics::Quaternion q);
// The logarithm of a unit q, w clamped into [-1, 1] (a NaN w counts as 1), and
// of any q. Identity gives NaN in x, y and z.
Mathematics::Quaternion Unitlog(Mathematics::Quaternion q);
Mathematics::Quaternion Log(Mathematics::Quaternion q);

// The Hamilton product a * b: b's rotation first, then a's.
Mathematics::Quaternion Mul(Mathematics::Quaternion a, Mathematics::Quaternion b);
// v rotated by q, through t = 2 * cross(q.xyz, v): (v + w * t) + cross(q.xyz,
// t). q is not normalised first. A Float4 stands for a Quaternion here.
Mathematics::Float3 Mul(Mathematics::Quaternion q, Mathematics::Float3 v);
// Mul(q, v), bit for bit.
Mathematics::Float3 Rotate(Mathematics::Quaternion q, Mathematics::Float3 v);
// Mul(q, (0, 0, 1)), every product performed.
Mathematics::Float3 Forward(Mathematics::Quaternion q);

// q1 + t * (q2 - q1) normalised, q2 negated first when Dot(q1, q2) < 0.
Mathematics::Quaternion Nlerp(Mathematics::Quaternion q1, Mathematics::Quaternion q2, SoftFloat t);
// The spherical interpolation, q2 negated first when the dot is negative;
// from a dot of 0.9995 (0x3F7FDF3B) up, or a NaN dot, Nlerp with that q2.
Mathematics::Quaternion Slerp(Mathematics::Quaternion q1, Mathematics::Quaternion q2, SoftFloat t);

// The hashes of q.value.
std::uint32_t Hash(Mathematics::Quaternion q);
Mathematics::UInt4 HashWide(Mathematics::Quaternion q);

}  // namespace Vestrel::Mathematics::Math
