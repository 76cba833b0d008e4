// The Quaternion section of Math: rotations against double rotations fed the
// package's own sine and cosine, the product against the exact Hamilton
// product, the thresholds of NormalizeSafe and Slerp, the NaN cases of the
// exponentials and logarithms, and the operations whose ±1 factors are real
// multiplications.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/transforms/quaternion_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Exact;
using Testing::Raw;
using Testing::SameBits;

Quaternion Q(float x, float y, float z, float w) { return Quaternion(SoftFloat(x), SoftFloat(y), SoftFloat(z), SoftFloat(w)); }

// Tests each lane with IsNaN, since a NaN is unequal even to itself and its exact pattern is not
// part of the expectation.
void ExpectAllNaN(Float4 v, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(v[i].IsNaN()) << what << " lane " << i;
}

TEST(QuaternionRotation, TurnsAVectorByTheAngleOfItsSineAndCosine) {
    Testing::RandomBits random(21);
    for (int trial = 0; trial < 300; ++trial) {
        const SoftFloat angle = Testing::RandomSoftFloat(random, -6, 6);
        const Float3 v = Testing::RandomFloat3(random, -50, 50);
        // Three single-axis rotations and one composite, so that both sparse quaternions and ones
        // with all lanes in use are covered.
        for (const Quaternion q : {Quaternion::RotateX(angle), Quaternion::RotateY(angle), Quaternion::RotateZ(angle),
                                   Quaternion::EulerYZX(Testing::RandomFloat3(random, -6, 6))}) {
            const Testing::RealVector expected = Testing::RealRotate(Testing::ToReal(q), Testing::ToReal(v));
            // Lanes of v reach 50, where neighbouring floats lie about 4e-6 apart. The tolerance
            // is therefore 1e-4 and not the 1e-6 used for products of unit quaternions.
            Testing::ExpectNear(Testing::ToReal(Math::Mul(q, v)), expected, 1e-4, "trial " + std::to_string(trial));
            EXPECT_THAT(Math::Rotate(q, v), SameBits(Math::Mul(q, v)));
        }
        if (HasFailure()) return;
    }
}

TEST(QuaternionRotation, AFloat4StandsForTheQuaternionItHolds) {
    const Quaternion q = Quaternion::EulerXYZ(SoftFloat(0.5f), SoftFloat(1.0f), SoftFloat(-2.0f));
    const Float3 v(SoftFloat(1.0f), SoftFloat(2.0f), SoftFloat(3.0f));
    // The lanes of the Float4 must be taken as x, y, z, w unchanged, so passing q.value gives the
    // same bits as passing q.
    EXPECT_THAT(Math::Mul(q.value, v), SameBits(Math::Mul(q, v)));
}

TEST(QuaternionRotation, ForwardOfTheIdentityIsExactlyZPlusOne) {
    EXPECT_THAT(Math::Forward(Quaternion::Identity()), SameBits(Float3(Raw(0u), Raw(0u), SoftFloat::One())));
    const Quaternion q = Quaternion::AxisAngle(Float3(SoftFloat(0.6f), SoftFloat(0.8f), Raw(0u)), SoftFloat(2.0f));
    // The axis (0.6, 0.8, 0) has length one up to rounding. Forward must match the general
    // rotation of +z in its bits, so a shortened formula that rounds differently would fail here.
    EXPECT_THAT(Math::Forward(q), SameBits(Math::Mul(q, Float3(Raw(0u), Raw(0u), SoftFloat::One()))));
}

TEST(QuaternionProduct, IsTheHamiltonProduct) {
    Testing::RandomBits random(22);
    for (int trial = 0; trial < 300; ++trial) {
        const Quaternion a = Testing::FromReal(Testing::RandomUnitQuaternion(random));
        const Quaternion b = Testing::FromReal(Testing::RandomUnitQuaternion(random));
        // The operands are read back from a and b after their rounding to SoftFloat, so the
        // expected product starts from exactly the values Mul received.
        Testing::ExpectNear(Testing::ToReal(Math::Mul(a, b)), Testing::RealProduct(Testing::ToReal(a), Testing::ToReal(b)),
                            1e-6);
        // q * Conjugate(q) is the squared length in w.
        const Quaternion q = Testing::FromReal(Testing::RandomUnitQuaternion(random)).value * SoftFloat(3.0f);
        const Quaternion product = Math::Mul(q, Math::Conjugate(q));
        // The factor 3 makes the squared length about 9. The vector lanes must cancel to zero
        // while w holds that 9, which a check on unit quaternions could not tell from a constant
        // 1.
        Testing::ExpectNear(Testing::ToReal(product), {0, 0, 0, Exact(Math::LengthSqr(q))}, 1e-5);
        if (HasFailure()) return;
    }
}

TEST(QuaternionConjugate, MultipliesByMinusOneSoANaNKeepsItsPattern) {
    const Quaternion q(Raw(0x7FC00001u), SoftFloat(2.0f), Raw(0u), Raw(0x7FC00002u));
    // The products turn 2 into -2 and +0 into -0 (0x80000000), but a NaN passes through with its
    // sign and payload. Flipping the sign bit instead would turn 0x7FC00001 into 0xFFC00001.
    EXPECT_THAT(Math::Conjugate(q).value, SameBits(Float4(Raw(0x7FC00001u), SoftFloat(-2.0f), Raw(0x80000000u), Raw(0x7FC00002u))));
}

TEST(QuaternionInverse, IsTheConjugateOverTheSquaredLength) {
    // The squared length is 1 + 4 + 4 + 16 = 25, so the inverse is (-1, -2, 2, 4) / 25.
    const Quaternion q = Q(1, 2, -2, 4);
    const Quaternion inverse = Math::Inverse(q);
    Testing::ExpectNear(Testing::ToReal(inverse), {-1 / 25.0, -2 / 25.0, 2 / 25.0, 4 / 25.0}, 1e-7);
    Testing::ExpectNear(Testing::ToReal(Math::Mul(q, inverse)), {0, 0, 0, 1}, 1e-6);
    // The reciprocal of a zero length is infinite, and zero times infinity is NaN. Neither Inverse
    // nor Normalize guards against it; NormalizeSafe is the form with a fallback.
    ExpectAllNaN(Math::Inverse(Quaternion()).value, "inverse of zero");
    ExpectAllNaN(Math::Normalize(Quaternion()).value, "normalised zero");
}

TEST(QuaternionLengths, SumLeftToRight) {
    const Quaternion q = Q(1, 2, -2, 4);
    // Small integers are exact in a float, so these sums can be compared without a tolerance.
    EXPECT_EQ(Exact(Math::LengthSqr(q)), 25);
    EXPECT_EQ(Exact(Math::Length(q)), 5);
    EXPECT_EQ(Exact(Math::Dot(q, Q(1, 1, 1, 1))), 5);
    // 0x53800000 is 2^40, where adding 1 is lost to rounding. From the left the sum runs 2^40,
    // 2^40, 0, 1. Adding in pairs would give 2^40 - 2^40 = 0, so the result 1 proves the sequence.
    const SoftFloat big = Raw(0x53800000u);
    EXPECT_EQ(Math::Dot(Quaternion(big, SoftFloat::One(), -big, SoftFloat::One()), Q(1, 1, 1, 1)).RawValue(), 0x3F800000u);
}

TEST(QuaternionNormalizeSafe, NormalisesOnlyAboveTheSmallestNormalSquaredLength) {
    const Quaternion fallback = Q(5, 6, 7, 8);
    // 2^-63 squared is exactly 0x00800000: the bound is strict.
    const Quaternion atBound(Raw(0x20000000u), Raw(0u), Raw(0u), Raw(0u));
    // Confirms the premise: if the squared length were off by one bit, the checks below would no
    // longer sit on the bound.
    ASSERT_EQ(Math::LengthSqr(atBound).RawValue(), 0x00800000u);
    EXPECT_THAT(Math::NormalizeSafe(atBound, fallback).value, SameBits(fallback.value));
    // When no fallback is passed, the identity takes its place.
    EXPECT_THAT(Math::NormalizeSafe(atBound).value, SameBits(Quaternion::Identity().value));
    // The next float above 2^-63. Its square rounds to just over the bound, so x is normalised to
    // about 1 and no longer equals the 5 of the fallback.
    const Quaternion above(Raw(0x20000001u), Raw(0u), Raw(0u), Raw(0u));
    EXPECT_NE(Math::NormalizeSafe(above, fallback).value.x.RawValue(), fallback.value.x.RawValue());
    // A NaN length fails the greater-than comparison and so selects the fallback. Rewriting the
    // test as its negation, length at or below the bound, would let NaN through.
    const Quaternion nan(Raw(0x7FC00000u), Raw(0u), Raw(0u), Raw(0u));
    EXPECT_THAT(Math::NormalizeSafe(nan, fallback).value, SameBits(fallback.value));
    EXPECT_THAT(Math::NormalizeSafe(Quaternion()).value, SameBits(Quaternion::Identity().value));
    // Above the bound the component is the left factor: q * r.
    const Quaternion q = Q(1, 2, -2, 4);
    // The reciprocal, here 1/5, is rounded once and then multiplied into each lane. Dividing the
    // lanes by the length can differ in the last bit.
    const SoftFloat r = SoftFloat::One() / SoftFloatMath::Sqrt(Math::LengthSqr(q));
    EXPECT_THAT(Math::NormalizeSafe(q).value, SameBits(q.value * r));
    EXPECT_THAT(Math::Normalize(q).value, SameBits(r * q.value));
}

TEST(QuaternionExponentials, FollowTheirStepsWithTheSameSineAndCosine) {
    const Quaternion q = Q(0.3f, -0.4f, 1.2f, 0.7f);
    const double x = 0.3, y = -0.4, z = 1.2;
    // The vector part has length sqrt(0.09 + 0.16 + 1.44) = 1.3, the angle for both sine and
    // cosine. The w of 0.7 plays no part in Unitexp.
    const double len = std::sqrt(x * x + y * y + z * z);
    const Quaternion e = Math::Unitexp(q);
    const double s = Exact(SoftFloatMath::Sin(Testing::FromDouble(len)));
    const double c = Exact(SoftFloatMath::Cos(Testing::FromDouble(len)));
    Testing::ExpectNear(Testing::ToReal(e), {Exact(q.value.x) / len * s, Exact(q.value.y) / len * s, Exact(q.value.z) / len * s, c}, 1e-5);
    // Exp is Unitexp scaled by e^w in all four lanes. The expectation uses the e already computed,
    // so only the scaling is under test here.
    const double scale = Exact(SoftFloatMath::Exp(q.value.w));
    Testing::ExpectNear(Testing::ToReal(Math::Exp(q)),
                        {Exact(e.value.x) * scale, Exact(e.value.y) * scale, Exact(e.value.z) * scale, c * scale}, 1e-5);
    // A zero vector part: zero times the infinite reciprocal.
    const Float4 zero = Math::Unitexp(Q(0, 0, 0, 1)).value;
    EXPECT_TRUE(zero.x.IsNaN() && zero.y.IsNaN() && zero.z.IsNaN());
}

TEST(QuaternionLogarithms, ClampTheScalarPartWithTheNaNRuleOfMinAndMax) {
    // w = -3 clamps to -1: Acos(-1) times one over Sqrt(0) is +infinity, so
    // the vector part is infinite, not NaN.
    const Float4 clampedLow = Math::Unitlog(Q(0.5f, -0.5f, 0, -3)).value;
    // The sign of each component carries over: 0.5 gives +infinity (0x7F800000) and -0.5 gives
    // -infinity (0xFF800000).
    EXPECT_EQ(clampedLow.x.RawValue(), 0x7F800000u);
    EXPECT_EQ(clampedLow.y.RawValue(), 0xFF800000u);
    // Unitlog writes +0 to w whatever w it received.
    EXPECT_EQ(clampedLow.w.RawValue(), 0u);
    // w = 2 and a NaN w clamp to 1: Acos(1) = +0 times infinity is NaN.
    for (const SoftFloat w : {SoftFloat(2.0f), Raw(0x7FC00000u)}) {
        const Float4 clampedHigh = Math::Unitlog(Quaternion(SoftFloat(0.5f), Raw(0u), Raw(0u), w)).value;
        EXPECT_TRUE(clampedHigh.x.IsNaN());
        EXPECT_EQ(clampedHigh.w.RawValue(), 0u);
    }
    // The identity has w = 1 and a zero vector part, so its logarithm is NaN in x, y and z and not
    // the zero vector. A caller has to handle that input itself.
    for (const Float4 v : {Math::Unitlog(Quaternion::Identity()).value, Math::Log(Quaternion::Identity()).value}) {
        EXPECT_TRUE(v.x.IsNaN() && v.y.IsNaN() && v.z.IsNaN());
        EXPECT_EQ(v.w.RawValue(), 0u);
    }
}

TEST(QuaternionLogarithms, LogHalvesTheLogOfTheSquaredLength) {
    // The factor 2 gives (0, 1.2, 0, 1.6) with squared length 4, so log.w is half of ln 4, about
    // 0.693.
    const Quaternion q = Q(0, 0.6f, 0, 0.8f).value * SoftFloat(2.0f);
    const Float4 log = Math::Log(q).value;
    EXPECT_NEAR(Exact(log.w), 0.5 * Exact(SoftFloatMath::Log(Math::LengthSqr(q))), 1e-7);
    const double angle = Exact(SoftFloatMath::Acos(SoftFloat(0.8f)));
    // The length affects w alone. The vector part is the angle Acos(0.8), about 0.6435, along the
    // axis, exactly as for the unit quaternion before scaling.
    EXPECT_NEAR(Exact(log.y), angle, 1e-5);
    EXPECT_EQ(log.x.RawValue(), 0u);
}

TEST(QuaternionInterpolation, NlerpFlipsQ2OnlyForANegativeDot) {
    // The half angles 0.2 and 0.5 differ by 0.3, so the dot is about 0.955 and q2 is used as it
    // is.
    const Quaternion q1 = Quaternion::RotateZ(SoftFloat(0.4f));
    const Quaternion q2 = Quaternion::RotateZ(SoftFloat(1.0f));
    const SoftFloat t = SoftFloat(0.25f);
    const Quaternion direct = Math::Nlerp(q1, q2, t);
    // Negating q2 makes the dot negative, and the flip restores q2 exactly, so the bits match the
    // direct result.
    EXPECT_THAT(Math::Nlerp(q1, -q2.value, t).value, SameBits(direct.value));
    EXPECT_THAT(direct.value, SameBits(Math::Normalize(q1.value + (t * (q2.value - q1.value))).value));
    // An orthogonal pair has a +0 dot: nothing is flipped.
    const Quaternion x(SoftFloat::One(), Raw(0u), Raw(0u), Raw(0u)), y(Raw(0u), SoftFloat(-1.0f), Raw(0u), Raw(0u));
    // With t = 0.25 the unflipped blend is (0.75, -0.25, 0, 0) before normalising. A flip on a
    // zero dot would turn the second lane positive.
    EXPECT_THAT(Math::Nlerp(x, y, t).value, SameBits(Math::Normalize(x.value + (t * (y.value - x.value))).value));
}

TEST(QuaternionInterpolation, SlerpAtTheThresholdIsNlerpBitForBit) {
    const Quaternion q1 = Quaternion::Identity();
    // With the identity as q1 the dot is simply the w of q2, about 0.9995. That places the pair
    // exactly on the threshold, where Slerp must already take the Nlerp path.
    const Quaternion q2(SoftFloat(0.0316f), Raw(0u), Raw(0u), Raw(0x3F7FDF3Bu));
    ASSERT_EQ(Math::Dot(q1, q2).RawValue(), 0x3F7FDF3Bu);
    for (const float t : {0.0f, 0.3f, 0.75f, 1.0f}) {
        EXPECT_THAT(Math::Slerp(q1, q2, SoftFloat(t)).value, SameBits(Math::Nlerp(q1, q2, SoftFloat(t)).value)) << t;
        const Quaternion negated = -q2.value;
        // The flip has to come before the threshold test. Otherwise the dot of about -0.9995 would
        // count as below the threshold and take the sine path.
        EXPECT_THAT(Math::Slerp(q1, negated, SoftFloat(t)).value, SameBits(Math::Nlerp(q1, q2, SoftFloat(t)).value)) << t;
    }
    const Quaternion nan(Raw(0x7FC00000u), Raw(0u), Raw(0u), Raw(0u));
    // A NaN dot is not below the threshold, so Slerp hands this pair to Nlerp as well.
    EXPECT_THAT(Math::Slerp(q1, nan, SoftFloat(0.5f)).value, SameBits(Math::Nlerp(q1, nan, SoftFloat(0.5f)).value));
}

TEST(QuaternionInterpolation, SlerpBelowTheThresholdFollowsTheGreatArc) {
    // Half angles 0.1 and 1.1 give a dot of cos(1), about 0.54: positive, so nothing is flipped,
    // and well below the threshold.
    const Quaternion q1 = Quaternion::RotateY(SoftFloat(0.2f));
    const Quaternion q2 = Quaternion::RotateY(SoftFloat(2.2f));
    const SoftFloat t = SoftFloat(0.25f);
    const SoftFloat dt = Math::Dot(q1, q2);
    const SoftFloat angle = SoftFloatMath::Acos(dt);
    // One over the sine of the angle between the two, taken from the dot as 1 / sqrt(1 - dt * dt).
    const double s = 1 / std::sqrt(1 - Exact(dt) * Exact(dt));
    // The weights are sin(0.75) / sin(1), about 0.81, and sin(0.25) / sin(1), about 0.29. Together
    // they give the half angle 0.35, a quarter of the way from 0.1 to 1.1.
    const double w1 = Exact(SoftFloatMath::Sin(angle * (SoftFloat::One() - t))) * s;
    const double w2 = Exact(SoftFloatMath::Sin(angle * t)) * s;
    const Testing::RealQuaternion a = Testing::ToReal(q1), b = Testing::ToReal(q2);
    Testing::ExpectNear(Testing::ToReal(Math::Slerp(q1, q2, t)),
                        {a[0] * w1 + b[0] * w2, a[1] * w1 + b[1] * w2, a[2] * w1 + b[2] * w2, a[3] * w1 + b[3] * w2}, 1e-5);
}

}  // namespace
}  // namespace Vestrel::Mathematics
