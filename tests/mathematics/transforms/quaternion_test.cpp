// The Quaternion type: the constructors from rotation matrices (the exact
// cases, all four branches against the same steps in double, round trips),
// equality, boxed equality, the hash code, the text forms and the Math
// construction functions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/format_provider.h"
#include "core/object.h"
#include "tests/mathematics/transforms/quaternion_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Exact;
using Testing::Raw;
using Testing::SameBits;

Float3 F3(float x, float y, float z) { return Float3(SoftFloat(x), SoftFloat(y), SoftFloat(z)); }

TEST(QuaternionFromMatrix, TheWorkedMatrices) {
    // Written out by components, so that Quaternion::Identity() does not stand on both sides of
    // the comparison.
    const Float4 identity(SoftFloat::Zero(), SoftFloat::Zero(), SoftFloat::Zero(), SoftFloat::One());
    EXPECT_THAT(Quaternion(Float3X3::identity).value, SameBits(identity));
    EXPECT_THAT(Quaternion(Float4X4::identity).value, SameBits(identity));
    // A zero matrix has no special case. Both selecting signs are positive, the lanes are (1, 0,
    // 0, 0), and their reversal puts the 1 in w.
    EXPECT_THAT(Quaternion(Float3X3()).value, SameBits(identity)) << "the zero matrix";
    // The arguments are columns. Here t = -1 - 1 = -2, so the lanes are (4, 0, 0, 0) and stay in
    // place, which normalises to exactly 1 in x.
    const Float3X3 halfTurnAboutX(F3(1, 0, 0), F3(0, -1, 0), F3(0, 0, -1));
    EXPECT_THAT(Quaternion(halfTurnAboutX).value,
                SameBits(Float4(SoftFloat::One(), SoftFloat::Zero(), SoftFloat::Zero(), SoftFloat::Zero())));
}

TEST(QuaternionFromMatrix, Float4X4ReadsOnlyTheUpperLeftBlock) {
    Testing::RandomBits random(31);
    for (int trial = 0; trial < 50; ++trial) {
        const Float3X3 m = Float3X3(Testing::FromReal(Testing::RandomUnitQuaternion(random)));
        // The fourth row and column hold a NaN and numbers foreign to a rotation. If any of them
        // entered the arithmetic, the bits would differ from those of the 3x3 constructor.
        Float4X4 big(Float4(m.c0, Raw(0x7FC00000u)), Float4(m.c1, SoftFloat(5.0f)), Float4(m.c2, SoftFloat(-7.0f)),
                     Float4(SoftFloat(9.0f)));
        EXPECT_THAT(Quaternion(big).value, SameBits(Quaternion(m).value));
    }
}

// The branch-free selection of the constructor written again in double: the
// sign bits choose the same lanes, and the normalisation is exact.
std::pair<Testing::RealQuaternion, int> RealFromMatrix(const Float3X3& m) {
    const double c0x = Exact(m.c0.x), c0y = Exact(m.c0.y), c0z = Exact(m.c0.z);
    const double c1x = Exact(m.c1.x), c1y = Exact(m.c1.y), c1z = Exact(m.c1.z);
    const double c2x = Exact(m.c2.x), c2y = Exact(m.c2.y), c2z = Exact(m.c2.z);
    // signbit and not a comparison with zero: -0 counts as negative here, as it does in the
    // constructor, and c0x < 0 would miss it.
    const bool su = std::signbit(c0x);
    // The sign of c0x decides whether c2z is added or subtracted, so su must be known before t and
    // st.
    const double t = c1y + (su ? -c2z : c2z);
    const bool st = std::signbit(t);
    // The first lane is at least 1 for finite input, so the normalisation below never divides by
    // zero. The other three are sums or differences of mirrored off-diagonal elements, with signs
    // chosen by su and st.
    std::array<double, 4> l = {1 + std::fabs(c0x) + std::fabs(t), c0y + (su == st ? -c1x : c1x),
                               c2x + (st ? c0z : -c0z), c1z + (su ? c2y : -c2y)};
    // Moves the large first lane to the component it stands for. With neither sign set it ends in
    // w, with st alone in x, with su alone in y, and with both in z.
    if (su) l = {l[2], l[3], l[0], l[1]};
    if (!st) l = {l[3], l[2], l[1], l[0]};
    const double r = 1 / std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2] + l[3] * l[3]);
    // The branch number packs the two signs, su as 2 and st as 1, giving 0 to 3 for the caller to
    // count.
    return {{r * l[0], r * l[1], r * l[2], r * l[3]}, (su ? 2 : 0) + (st ? 1 : 0)};
}

TEST(QuaternionFromMatrix, MinusZeroInC0XTakesTheSwappedBranch) {
    // t = c1.y - c2.z = -1 sets s_t; L = (2, 0.375, 1.75, 1.125) becomes
    // (1.75, 1.125, 2, 0.375), normalised. With +0 in c0.x, t = 5 and the
    // lanes (6, 0.375, 1.25, 0.375) are reversed instead.
    Float3X3 m(F3(0, 0.5f, 0.25f), F3(0.125f, 2, 0.75f), F3(1.5f, 0.375f, 3));
    // Built before c0.x is changed below, so the two quaternions differ only by the sign bit of a
    // zero.
    const Quaternion plus(m);
    m.c0.x = Raw(0x80000000u);
    const Quaternion minus(m);
    // The matrix is not a rotation, so the two branches give clearly different quaternions. For a
    // true rotation they would agree up to sign and rounding, and the choice could not be seen.
    const double n = std::sqrt(1.75 * 1.75 + 1.125 * 1.125 + 2.0 * 2.0 + 0.375 * 0.375);
    Testing::ExpectNear(Testing::ToReal(minus), {1.75 / n, 1.125 / n, 2 / n, 0.375 / n}, 1e-6, "-0");
    const double p = std::sqrt(0.375 * 0.375 + 1.25 * 1.25 + 0.375 * 0.375 + 36.0);
    Testing::ExpectNear(Testing::ToReal(plus), {0.375 / p, 1.25 / p, 0.375 / p, 6 / p}, 1e-6, "+0");
    // m holds the -0 by now, and both signs are set: 2 + 1 = 3.
    EXPECT_EQ(RealFromMatrix(m).second, 3);
}

TEST(QuaternionFromMatrix, RandomRotationsInAllFourBranchesFollowTheSameSteps) {
    Testing::RandomBits random(1234);
    // Counts how often each branch was taken, for the check after the loop.
    std::array<int, 4> branches{};
    for (int trial = 0; trial < 2000; ++trial) {
        const Testing::RealQuaternion real = Testing::RandomUnitQuaternion(random);
        const Float3X3 m(Testing::FromReal(real));
        const auto [expected, branch] = RealFromMatrix(m);
        ++branches[static_cast<std::size_t>(branch)];
        const Quaternion q(m);
        Testing::ExpectNear(Testing::ToReal(q), expected, 1e-5, "trial " + std::to_string(trial));
        // The rotation of a rotation matrix is the quaternion again, up to sign.
        const double sign = std::signbit(Exact(q.value.w)) == std::signbit(real[3]) ? 1 : -1;
        Testing::ExpectNear(Testing::ToReal(q), {sign * real[0], sign * real[1], sign * real[2], sign * real[3]}, 1e-5,
                            "round trip " + std::to_string(trial));
        if (HasFailure()) return;
    }
    // Without this the test could pass although a branch had never run.
    for (int branch = 0; branch < 4; ++branch) EXPECT_GT(branches[static_cast<std::size_t>(branch)], 0) << branch;
}

TEST(QuaternionValue, ComponentsAreStoredUnchanged) {
    // A NaN with a payload and a -0 would show any arithmetic or clean-up in the constructor that
    // ordinary numbers would hide.
    const Quaternion q(Raw(0x7FC00001u), SoftFloat(2.0f), Raw(0x80000000u), SoftFloat(-3.0f));
    EXPECT_THAT(q.value, SameBits(Float4(Raw(0x7FC00001u), SoftFloat(2.0f), Raw(0x80000000u), SoftFloat(-3.0f))));
    // A Float4 converts implicitly, which lets results of lane arithmetic be assigned straight to
    // a Quaternion.
    const Quaternion fromVector = Float4(SoftFloat(1.0f), SoftFloat(2.0f), SoftFloat(3.0f), SoftFloat(4.0f));
    EXPECT_THAT(fromVector.value, SameBits(Float4(SoftFloat(1.0f), SoftFloat(2.0f), SoftFloat(3.0f), SoftFloat(4.0f))));
    EXPECT_THAT(Quaternion::Identity().value,
                SameBits(Float4(SoftFloat::Zero(), SoftFloat::Zero(), SoftFloat::Zero(), SoftFloat::One())));
}

TEST(QuaternionValue, EqualityIsSoftFloatEqualityOfEachComponent) {
    const Quaternion a(SoftFloat(1.0f), Raw(0u), SoftFloat(3.0f), SoftFloat(4.0f));
    // +0 and -0 have different patterns but are equal as numbers, so Equals must not compare bits.
    EXPECT_TRUE(a.Equals(Quaternion(SoftFloat(1.0f), Raw(0x80000000u), SoftFloat(3.0f), SoftFloat(4.0f))));
    EXPECT_FALSE(a.Equals(Quaternion(SoftFloat(1.0f), Raw(0u), SoftFloat(3.0f), SoftFloat(5.0f))));
    const Quaternion nan(Raw(0x7FC00000u), Raw(0u), Raw(0u), Raw(0u));
    // A NaN component makes a quaternion unequal even to itself, so no shortcut for identical
    // objects or patterns is allowed.
    EXPECT_FALSE(nan.Equals(nan));
}

TEST(QuaternionValue, BoxedEqualityAcceptsOnlyABoxedQuaternion) {
    const Quaternion q = Quaternion::Identity();
    EXPECT_TRUE(q.Equals(Core::Object::Box(Quaternion::Identity())));
    EXPECT_FALSE(q.Equals(Core::Object::Box(Quaternion(SoftFloat(1.0f), Raw(0u), Raw(0u), Raw(0u)))));
    // An empty object and a box of another type throw instead of returning false. Only a boxed
    // Quaternion reaches the comparison of components.
    EXPECT_THROW((void)q.Equals(Core::Object()), Core::NullReferenceException);
    EXPECT_THROW((void)q.Equals(Core::Object::Box(q.value)), Core::InvalidCastException) << "a Float4 with the same bits";
}

TEST(QuaternionValue, HashCodeIsTheHashOfTheRawPatterns) {
    const Quaternion q(Raw(0x3F800000u), Raw(0x40000000u), Raw(0xC0400000u), Raw(0x7FC00001u));
    // Each raw pattern is multiplied by its own constant and a fixed offset is added. The unsigned
    // literals let the sum wrap modulo 2^32, where signed overflow would be undefined.
    const std::uint32_t expected =
        0x3F800000u * 0xE69626FFu + 0x40000000u * 0xBD010EEBu + 0xC0400000u * 0x9CEDE1D1u + 0x7FC00001u * 0x43BE0B51u + 0xAF836EE1u;
    EXPECT_EQ(Math::Hash(q), expected);
    // GetHashCode is the same 32 bits read as a signed integer.
    EXPECT_EQ(q.GetHashCode(), static_cast<std::int32_t>(expected));
    // The zero lanes add nothing. 0x3F800000 * 0x43BE0B51 wraps to 0x97800000, and adding
    // 0xAF836EE1 wraps to 0x47036EE1.
    EXPECT_EQ(Math::Hash(Quaternion::Identity()), 0x47036EE1u);
    EXPECT_THAT(Math::HashWide(Quaternion::Identity()), SameBits(UInt4(0xA8977779u, 0xA8977779u, 0xA8977779u, 0xF9177779u)));
    // The hash reads patterns, so +0 and -0 in x hash apart even though Equals treats them as
    // equal.
    EXPECT_NE(Math::Hash(Quaternion(Raw(0x80000000u), Raw(0u), Raw(0u), Raw(0u))), Math::Hash(Quaternion(Raw(0u), Raw(0u), Raw(0u), Raw(0u))));
}

TEST(QuaternionValue, TextFormsUseTheLowerCaseLabel) {
    EXPECT_EQ(Quaternion::Identity().ToString(), "quaternion(0f, 0f, 0f, 1f)");
    const Quaternion q(SoftFloat(0.5f), SoftFloat(-1.25f), SoftFloat(2.0f), SoftFloat(3.0f));
    // Each number carries its own f suffix and drops trailing zeros, so 2.0 prints as 2f.
    EXPECT_EQ(q.ToString(), "quaternion(0.5f, -1.25f, 2f, 3f)");
    // The format applies to every component and the suffix follows it. The invariant provider
    // fixes the decimal point.
    EXPECT_EQ(q.ToString("F2", Core::FormatProvider::Invariant()), "quaternion(0.50f, -1.25f, 2.00f, 3.00f)");
}

TEST(QuaternionConstructionFunctions, BuildWhatTheConstructorsBuild) {
    // This unit quaternion turns by 120 degrees about the diagonal, which permutes the axes, so
    // the matrix consists of zeros and ones.
    const Float3X3 m(Testing::FromReal(Testing::RealQuaternion{0.5, 0.5, 0.5, 0.5}));
    // Starts from the identity and replaces three columns, which leaves the fourth as it was.
    Float4X4 big = Float4X4::identity;
    big.c0 = Float4(m.c0, Raw(0u));
    big.c1 = Float4(m.c1, Raw(0u));
    big.c2 = Float4(m.c2, Raw(0u));
    const Float4 v(SoftFloat(1.0f), SoftFloat(2.0f), SoftFloat(3.0f), SoftFloat(4.0f));
    // The function shares its name with the type. The Math qualifier selects the function, while
    // the bare name on the right below is the constructor.
    EXPECT_THAT(Math::Quaternion(v.x, v.y, v.z, v.w).value, SameBits(v));
    EXPECT_THAT(Math::Quaternion(v).value, SameBits(v));
    EXPECT_THAT(Math::Quaternion(m).value, SameBits(Quaternion(m).value));
    EXPECT_THAT(Math::Quaternion(big).value, SameBits(Quaternion(big).value));
}

}  // namespace
}  // namespace Vestrel::Mathematics
