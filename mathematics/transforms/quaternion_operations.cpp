// The Quaternion section of Math.
#include "mathematics/transforms/quaternion_operations.h"

#include "mathematics/functions/constants.h"
#include "mathematics/functions/interpolation.h"
#include "mathematics/functions/selection.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/vectors/vector_hash.h"

namespace Vestrel::Mathematics::Math {

namespace {

// Implements quaternion algebra on the four lanes of value; Float4 results become quaternions
// through the implicit constructor. Length, Inverse and the normalising functions rest on
// LengthSqr, and Unitexp and Exp share VectorExponential. Slerp hands nearly equal inputs to
// Nlerp, which ends in Normalize. The products and Unitlog take q as it is, so its length affects
// their results.
constexpr SoftFloat Zero = SoftFloat::Zero();
constexpr SoftFloat One = SoftFloat::One();
constexpr SoftFloat MinusOne = SoftFloat::MinusOne();
constexpr SoftFloat Half = SoftFloat::FromRaw(0x3F000000u);
constexpr SoftFloat Two = SoftFloat::FromRaw(0x40000000u);
constexpr SoftFloat SlerpThreshold = SoftFloat::FromRaw(0x3F7FDF3Bu);

// The factors of the conjugate, multiplied in.
const Mathematics::Float4 ConjugateFactors(MinusOne, MinusOne, MinusOne, One);

// ((x*x + y*y) + z*z): the squared length of the vector part.
SoftFloat VectorLengthSqr(Mathematics::Quaternion q) {
    const Mathematics::Float3 v = q.value.xyz();
    return Dot(v, v);
}

// w limited to [-1, 1] by Max(-1, Min(1, w)), a NaN w giving one.
SoftFloat ClampUnit(SoftFloat w) { return Clamp(w, MinusOne, One); }

}  // namespace

Mathematics::Quaternion Conjugate(Mathematics::Quaternion q) { return q.value * ConjugateFactors; }

Mathematics::Quaternion Inverse(Mathematics::Quaternion q) {
    // (0, 0, 0, 2) has squared length 4, so r is 0.25 and the result is (0, 0, 0, 0.5), whose
    // product with q is the identity.
    const SoftFloat r = One / LengthSqr(q);
    return (r * q.value) * ConjugateFactors;
}

// Passing value selects the Float4 overload; passing a and b themselves would make this function
// call itself. The hashes below depend on the same step.
SoftFloat Dot(Mathematics::Quaternion a, Mathematics::Quaternion b) { return Dot(a.value, b.value); }
SoftFloat Length(Mathematics::Quaternion q) { return SoftFloatMath::Sqrt(LengthSqr(q)); }
SoftFloat LengthSqr(Mathematics::Quaternion q) { return Dot(q.value, q.value); }

Mathematics::Quaternion Normalize(Mathematics::Quaternion q) { return (One / Length(q)) * q.value; }

Mathematics::Quaternion NormalizeSafe(Mathematics::Quaternion q) {
    return NormalizeSafe(q, Mathematics::Quaternion::Identity());
}

Mathematics::Quaternion NormalizeSafe(Mathematics::Quaternion q, Mathematics::Quaternion defaultvalue) {
    const SoftFloat d = LengthSqr(q);
    // r is infinite when d is zero, and the test below then discards it. Components near 1e-20
    // square to about 1e-40, so such a q gives defaultvalue too.
    const SoftFloat r = One / SoftFloatMath::Sqrt(d);
    return d > FloatMinNormal() ? Mathematics::Quaternion(q.value * r) : defaultvalue;
}

namespace {

// The rotated unit axis and the angle of Unitexp and Exp, w ignored:
// ((x * r) * s, (y * r) * s, (z * r) * s) and Cos(len), len = one / r.
struct VectorExponential {
    Mathematics::Float3 axis;
    SoftFloat cosine;
    explicit VectorExponential(Mathematics::Quaternion q) {
        // A vector part of length h gives a turn by 2h: (0, 0, pi/2) has len near 1.571, so the
        // axis is about (0, 0, 1) and the cosine near 0, a half turn about z.
        const SoftFloat r = One / SoftFloatMath::Sqrt(VectorLengthSqr(q));
        const SoftFloat len = One / r;
        axis = (q.value.xyz() * r) * SoftFloatMath::Sin(len);
        cosine = SoftFloatMath::Cos(len);
    }
};

}  // namespace

Mathematics::Quaternion Unitexp(Mathematics::Quaternion q) {
    const VectorExponential e(q);
    return Mathematics::Float4(e.axis, e.cosine);
}

Mathematics::Quaternion Exp(Mathematics::Quaternion q) {
    const VectorExponential e(q);
    const SoftFloat scale = SoftFloatMath::Exp(q.value.w);
    return Mathematics::Float4(e.axis * scale, e.cosine * scale);
}

Mathematics::Quaternion Unitlog(Mathematics::Quaternion q) {
    const SoftFloat c = ClampUnit(q.value.w);
    // The root of 1 - c*c equals the length of the vector part only for a unit q; Log divides by
    // the real length instead.
    const SoftFloat s = SoftFloatMath::Acos(c) * (One / SoftFloatMath::Sqrt(One - (c * c)));
    return Mathematics::Float4(q.value.xyz() * s, Zero);
}

Mathematics::Quaternion Log(Mathematics::Quaternion q) {
    const SoftFloat v = VectorLengthSqr(q);
    // (0, 0, 2, 0) gives v = n = 4, c = 0 and s near 0.785, so z is about 1.571 and w about 0.693.
    // Exp leads back to about the same q.
    const SoftFloat n = v + (q.value.w * q.value.w);
    const SoftFloat c = ClampUnit(q.value.w * (One / SoftFloatMath::Sqrt(n)));
    const SoftFloat s = SoftFloatMath::Acos(c) * (One / SoftFloatMath::Sqrt(v));
    return Mathematics::Float4(q.value.xyz() * s, Half * SoftFloatMath::Log(n));
}

Mathematics::Quaternion Mul(Mathematics::Quaternion a, Mathematics::Quaternion b) {
    const Mathematics::Float4 p = a.value, q = b.value;
    // Order matters: (1, 0, 0, 0) times (0, 1, 0, 0) has z = 1, and swapped, z = -1. Regrouping
    // the sums could change the rounded bits.
    return Mathematics::Quaternion(((p.w * q.x) + (((p.x * q.w) + (p.y * q.z)) * One)) - (p.z * q.y),
                                   ((p.w * q.y) + (((p.y * q.w) + (p.z * q.x)) * One)) - (p.x * q.z),
                                   ((p.w * q.z) + (((p.z * q.w) + (p.x * q.y)) * One)) - (p.y * q.x),
                                   ((p.w * q.w) + (((p.x * q.x) + (p.y * q.y)) * MinusOne)) - (p.z * q.z));
}

Mathematics::Float3 Mul(Mathematics::Quaternion q, Mathematics::Float3 v) {
    const SoftFloat x = q.value.x, y = q.value.y, z = q.value.z, w = q.value.w;
    // A q that is not of unit length distorts v: (0, 0, 2, 0) takes (1, 0, 0) to (-7, 0, 0), since
    // ty is 4 and x becomes 1 - 2 * 4.
    const SoftFloat tx = Two * ((y * v.z) - (z * v.y));
    const SoftFloat ty = Two * ((z * v.x) - (x * v.z));
    const SoftFloat tz = Two * ((x * v.y) - (y * v.x));
    return Mathematics::Float3((v.x + (w * tx)) + ((y * tz) - (z * ty)), (v.y + (w * ty)) + ((z * tx) - (x * tz)),
                               (v.z + (w * tz)) + ((x * ty) - (y * tx)));
}

Mathematics::Float3 Rotate(Mathematics::Quaternion q, Mathematics::Float3 v) { return Mul(q, v); }

Mathematics::Float3 Forward(Mathematics::Quaternion q) { return Mul(q, Mathematics::Float3(Zero, Zero, One)); }

Mathematics::Quaternion Nlerp(Mathematics::Quaternion q1, Mathematics::Quaternion q2, SoftFloat t) {
    // q2 and -q2 are the same rotation, so the flip picks the shorter way round. t is not clamped.
    if (Dot(q1, q2) < Zero) q2 = -q2.value;
    return Normalize(q1.value + (t * (q2.value - q1.value)));
}

Mathematics::Quaternion Slerp(Mathematics::Quaternion q1, Mathematics::Quaternion q2, SoftFloat t) {
    SoftFloat dt = Dot(q1, q2);
    if (dt < Zero) {
        dt = -dt;
        q2 = -q2.value;
    }
    // As dt nears 1 the root of 1 - dt*dt goes to 0 and s would grow without bound. Below the
    // threshold dt also lies in the domain of Acos.
    if (!(dt < SlerpThreshold)) return Nlerp(q1, q2, t);
    const SoftFloat angle = SoftFloatMath::Acos(dt);
    // For unit inputs s is one over the sine of angle. At dt = 0 and t = 0.5 it is 1 and both
    // weights are about 0.706; the sum is not normalised.
    const SoftFloat s = One / SoftFloatMath::Sqrt(One - (dt * dt));
    const SoftFloat w1 = SoftFloatMath::Sin(angle * (One - t)) * s;
    const SoftFloat w2 = SoftFloatMath::Sin(angle * t) * s;
    return (q1.value * w1) + (q2.value * w2);
}

std::uint32_t Hash(Mathematics::Quaternion q) { return Hash(q.value); }
Mathematics::UInt4 HashWide(Mathematics::Quaternion q) { return HashWide(q.value); }

}  // namespace Vestrel::Mathematics::Math
