/*
 * Checks scalar and vector geometry on SoftFloat, whose arithmetic truncates, mostly by comparing
 * raw bits, so that the sign of a zero, a NaN payload and the last bit all count. The first tests
 * use fixed inputs with the expected patterns written out. The ExactGeometry tests draw quarter
 * fractions or take small integers, work out the result in double, and turn it into bits with
 * Exact or ExactSum. That second route holds only while no step needs more than 24 significant
 * bits, so a wider input range could break the expected values.
 */
#include "mathematics/functions/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "tests/mathematics/functions/soft_float_cases.h"

namespace {

namespace Math = Vestrel::Mathematics::Math;
namespace SoftFloatMath = Vestrel::Mathematics::SoftFloatMath;
using namespace Vestrel::Mathematics;
using Testing::BitsCase;
using Testing::ExpectBits;
using Testing::F;
using Testing::R;

// Differs in bits from -0, which is 0x80000000, so a result of -0 fails a case that expects this.
constexpr std::uint32_t PlusZero = 0x00000000u;

TEST(MathGeometrySoftFloat, LengthsAndDistances) {
    // Length(-3) is 3, yet a NaN comes back with its sign bit still set, so a Length that merely
    // cleared the sign bit would fail here.
    ExpectBits({
        {"Length(-3)", Math::Length(F(-3)), 0x40400000u},
        {"Length(-NaN) keeps the sign", Math::Length(R(0xFFC00000u)), 0xFFC00000u},
        {"LengthSqr(-3)", Math::LengthSqr(F(-3)), 0x41100000u},
        {"Distance(1, 1)", Math::Distance(F(1), F(1)), PlusZero},
        // Truncating subtraction: x - y would give 0x3901A40E.
        {"Distance(x, y) forms y - x", Math::Distance(R(0x347D380Du), R(0x3901E35Cu)), 0x3901A40Du},
        {"DistanceSqr(1, 4)", Math::DistanceSqr(F(1), F(4)), 0x41100000u},
    });
}

TEST(MathGeometryVector, Normalisation) {
    // The dot is 25, so r is 1/5 truncated to 0x3E4CCCCC. Then 3 * r is 0x3F199999, one bit below
    // the float nearest to 0.6, 0x3F19999A, so rounding arithmetic would fail these cases.
    const Float2 n2 = Math::Normalize(Float2(F(3), F(4)));
    const Float3 n3 = Math::Normalize(Float3(F(1)));
    ExpectBits({
        {"Normalize(3, 4).x", n2.x, 0x3F199999u},
        {"Normalize(3, 4).y", n2.y, 0x3F4CCCCCu},
        {"Normalize(1, 1, 1).x", n3.x, 0x3F13CD3Au},
        {"Normalize(1, 1, 1).y", n3.y, 0x3F13CD3Au},
        {"Normalize(1, 1, 1).z", n3.z, 0x3F13CD3Au},
    });
    // The squared length is 0, so r is infinite, and infinity times 0 is NaN in each lane.
    const Float4 zero = Math::Normalize(Float4::zero);
    EXPECT_TRUE(zero.x.IsNaN() && zero.y.IsNaN() && zero.z.IsNaN() && zero.w.IsNaN());

    const Float2 fallback(F(7), F(8));
    // 1e-20 squared is 1e-40, below the smallest normal float of about 1.18e-38, so the fallback
    // comes back.
    const Float2 tiny = Math::NormalizeSafe(Float2(F(1e-20f), F(0)), fallback);
    ExpectBits({{"NormalizeSafe of a subnormal square", tiny.x, F(7).RawValue()}});
    // 2e-19 squared is about 4e-38, just above the threshold, so the vector is normalised and x is
    // no longer the fallback's 7.
    const Float2 small = Math::NormalizeSafe(Float2(F(2e-19f), F(0)), fallback);
    EXPECT_NE(small.x.RawValue(), F(7).RawValue());
    // A power of two keeps each step exact: the root is 2^-62, r is 2^62, and x comes out as
    // precisely 1.
    const Float2 power = Math::NormalizeSafe(Float2(R(0x20800000u), F(0)), fallback);  // 2^-62: square 2^-124
    ExpectBits({{"NormalizeSafe of a normal square", power.x, 0x3F800000u}, {"y", power.y, PlusZero}});
    // With no fallback argument, a vector that is too short gives zero.
    const Float3 none = Math::NormalizeSafe(Float3::zero);
    ExpectBits({{"NormalizeSafe(zero) x", none.x, PlusZero}, {"z", none.z, PlusZero}});
    // A squared length of exactly FloatMinNormal is not above it.
    const Float2 edge = Math::NormalizeSafe(Float2(R(0x20000000u), F(0)), fallback);
    ExpectBits({{"NormalizeSafe at FloatMinNormal", edge.x, F(7).RawValue()}});
    // Confirms the premise of the case above: 0x20000000 is 2^-63, and its square 2^-126 is
    // 0x00800000, right on the boundary.
    EXPECT_EQ(Math::Dot(Float2(R(0x20000000u), F(0)), Float2(R(0x20000000u), F(0))).RawValue(), 0x00800000u);
}

// r = 1 / Sqrt(Dot(x, x)) is the left operand of each product in Normalize; a
// product of two NaNs keeps its left operand, which tells the orders apart.
TEST(MathGeometryVector, NormalizeMultipliesRByTheLane) {
    const Float2 v(R(0x7FC00001u), R(0x7FC00002u));
    const SoftFloat r = SoftFloat::One() / SoftFloatMath::Sqrt(Math::Dot(v, v));
    // If both orders gave the same bits, the next check would pass for either one, so the test
    // stops here instead.
    ASSERT_NE((r * v.y).RawValue(), (v.y * r).RawValue()) << "the fixture must tell r * lane from lane * r";
    EXPECT_EQ(Math::Normalize(v).y.RawValue(), (r * v.y).RawValue());
}

TEST(MathGeometryVector, DocumentedValues) {
    EXPECT_EQ(Math::Length(Float3(F(2), F(3), F(6))).RawValue(), F(7).RawValue());
    const Float3 z = Math::Cross(Float3(F(1), F(0), F(0)), Float3(F(0), F(1), F(0)));
    ExpectBits({{"Cross x", z.x, PlusZero}, {"Cross y", z.y, PlusZero}, {"Cross z", z.z, 0x3F800000u}});
    // The smallest subnormal in z brings in products that underflow. Each component is still the
    // difference of two equal products, which has to be +0.
    const Float3 v(F(-1.5f), F(3), R(0x00000001u));
    const Float3 self = Math::Cross(v, v);
    ExpectBits({{"v x v .x", self.x, PlusZero}, {"v x v .y", self.y, PlusZero}, {"v x v .z", self.z, PlusZero}});

    // The dot is -1, so v - 2 * n * dot is (1, -1 + 2) = (1, 1).
    const Float2 reflected = Math::Reflect(Float2(F(1), F(-1)), Float2(F(0), F(1)));
    ExpectBits({{"Reflect x", reflected.x, 0x3F800000u}, {"Reflect y", reflected.y, 0x3F800000u}});

    // 1 - 1.5^2 * (1 - 0.6^2) is -0.44, which has no real root, so the result is the zero vector.
    const Float3 total = Math::Refract(Float3(F(0.8f), F(-0.6f), F(0)), Float3(F(0), F(1), F(0)), F(1.5f));
    ExpectBits({{"total reflection x", total.x, PlusZero}, {"y", total.y, PlusZero}, {"z", total.z, PlusZero}});
    // Here the same term is 1 - 0.25 * (1 - 0.64) = 0.91, so the ray bends: x is 0.5 * 0.6 = 0.3
    // and y is -sqrt(0.91), about -0.954.
    const Float2 bent = Math::Refract(Float2(F(0.6f), F(-0.8f)), Float2(F(0), F(1)), F(0.5f));
    ExpectBits({{"Refract x", bent.x, 0x3E99999Au}, {"Refract y", bent.y, 0xBF74355Bu}});

    const Float2 projected = Math::Project(Float2(F(1), F(1)), Float2(F(2), F(0)));
    ExpectBits({{"Project x", projected.x, 0x3F800000u}, {"Project y", projected.y, PlusZero}});
    // The factor is 0 / 0, a NaN with its sign bit set, and multiplying it by the zero lanes keeps
    // it. ProjectSafe returns its fallback for the same kind of target, or zero when none is
    // given.
    const Float2 ontoZero = Math::Project(Float2(F(1), F(1)), Float2::zero);
    ExpectBits({{"Project onto zero x", ontoZero.x, 0xFFC00000u}, {"y", ontoZero.y, 0xFFC00000u}});
    const Float2 safe = Math::ProjectSafe(Float2(F(1), F(1)), Float2::zero, Float2(F(5)));
    ExpectBits({{"ProjectSafe onto zero", safe.x, F(5).RawValue()}});
    const Float4 safeDefault = Math::ProjectSafe(Float4(F(1)), Float4::zero);
    ExpectBits({{"ProjectSafe default", safeDefault.w, PlusZero}});
}

TEST(MathGeometryVector, FaceForwardFlipsOnANonNegativeDot) {
    // The NaN in y shows how the flip is done: its payload stays and its sign bit changes, from
    // 0x7FC00001 to 0xFFC00001.
    const Float2 n(F(1), R(0x7FC00001u));
    const Float2 flipped = Math::FaceForward(n, Float2(F(1), F(0)), Float2(F(0), F(1)));  // Dot 0
    ExpectBits({{"flipped x", flipped.x, 0xBF800000u}, {"flipped NaN y", flipped.y, 0xFFC00001u}});
    const Float2 kept = Math::FaceForward(n, Float2(F(0), F(-1)), Float2(F(0), F(1)));  // Dot -1
    ExpectBits({{"kept x", kept.x, 0x3F800000u}});
    // A NaN dot is not >= 0, so n is kept. A condition written as "not less than 0" would flip it.
    const Float2 nanDot = Math::FaceForward(n, Float2(SoftFloat::NaN(), F(0)), Float2(F(1), F(1)));
    ExpectBits({{"NaN dot keeps n", nanDot.x, 0x3F800000u}});
}

TEST(MathGeometryVector, DirectionsAndRearrangements) {
    const std::array<std::pair<const char*, Float3>, 6> directions = {{
        {"Up", Math::Up()}, {"Down", Math::Down()}, {"Forward", Math::Forward()},
        {"Back", Math::Back()}, {"Left", Math::Left()}, {"Right", Math::Right()},
    }};
    // Rows follow the order of the directions array. The zero lanes must be +0, so Down cannot be
    // Up with each sign flipped, which would leave -0 in x and z.
    const std::uint32_t expected[6][3] = {
        {PlusZero, 0x3F800000u, PlusZero}, {PlusZero, 0xBF800000u, PlusZero}, {PlusZero, PlusZero, 0x3F800000u},
        {PlusZero, PlusZero, 0xBF800000u}, {0xBF800000u, PlusZero, PlusZero}, {0x3F800000u, PlusZero, PlusZero},
    };
    for (std::size_t d = 0; d < directions.size(); ++d) {
        const Float3 v = directions[d].second;
        ExpectBits({{directions[d].first, v.x, expected[d][0]}, {directions[d].first, v.y, expected[d][1]},
                    {directions[d].first, v.z, expected[d][2]}});
    }

    const Float4 a(F(1), F(2), F(3), F(4));
    const Float4 b(F(5), F(6), F(7), F(8));
    auto lanes = [](Float4 v) {
        return std::array<float, 4>{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z),
                                    static_cast<float>(v.w)};
    };
    EXPECT_EQ(lanes(Math::Unpacklo(a, b)), (std::array<float, 4>{1, 5, 2, 6}));
    EXPECT_EQ(lanes(Math::Unpackhi(a, b)), (std::array<float, 4>{3, 7, 4, 8}));
    EXPECT_EQ(lanes(Math::Movelh(a, b)), (std::array<float, 4>{1, 2, 5, 6}));
    // Movehl puts the upper half of its second argument first, so 7, 8 from b come ahead of 3, 4
    // from a. Movelh starts with its first argument instead.
    EXPECT_EQ(lanes(Math::Movehl(a, b)), (std::array<float, 4>{7, 8, 3, 4}));
}

// ---- Small integers and quarter fractions: every truncating operation below
// is exact, so the results must equal exact (double) arithmetic. One rule
// differs from the processor's: a SoftFloat sum that is exactly zero is +0
// whatever the operands' signs, (-0) + (-0) included.

SoftFloat Exact(double value) { return SoftFloat(static_cast<float>(value)); }
// For results that end in a sum. With a = (0, 0, 0) and b = (-1, -1, -1) the double products are
// -0 and so is their sum, while SoftFloat gives +0.
SoftFloat ExactSum(double value) { return value == 0 ? SoftFloat::Zero() : Exact(value); }

class ExactGeometry : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from the same seed and its
    // draws don't depend on which tests ran before.
    std::mt19937 random{5};
    // Gives -4 to 4 in steps of 0.25. The cast to int comes before the subtraction because the
    // generator's unsigned result would wrap below zero.
    double Quarter() { return static_cast<double>(static_cast<int>(random() % 33) - 16) / 4.0; }
    // Braces evaluate left to right, so the draw order, and with it the sequence of trials, is
    // fixed.
    std::array<double, 3> Triple() { return {Quarter(), Quarter(), Quarter()}; }
    static Float3 ToFloat3(const std::array<double, 3>& v) { return Float3(Exact(v[0]), Exact(v[1]), Exact(v[2])); }
    static double DotOf(const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    }
};

TEST_F(ExactGeometry, DotsCrossesDistancesReflectionsAndLerps) {
    for (int trial = 0; trial < 2000; ++trial) {
        const auto a = Triple();
        const auto b = Triple();
        const double s = Quarter();
        const Float3 fa = ToFloat3(a);
        const Float3 fb = ToFloat3(b);
        const std::array<double, 3> e = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const std::array<double, 3> cross = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                             a[0] * b[1] - a[1] * b[0]};
        const double t = DotOf(a, b);
        const Float3 c = Math::Cross(fa, fb);
        const Float3 reflected = Math::Reflect(fa, fb);
        const Float3 lerped = Math::Lerp(fa, fb, Exact(s));
        // The largest result is a Reflect lane, below 4 + 2 * 4 * 48 = 388 in steps of 1/32, which
        // is under 2^14 steps and fits easily in 24 bits.
        ExpectBits({
            {"Dot", Math::Dot(fa, fb), ExactSum(t).RawValue()},
            {"LengthSqr", Math::LengthSqr(fa), ExactSum(DotOf(a, a)).RawValue()},
            {"DistanceSqr", Math::DistanceSqr(fa, fb), ExactSum(DotOf(e, e)).RawValue()},
            {"Cross x", c.x, ExactSum(cross[0]).RawValue()},
            {"Cross y", c.y, ExactSum(cross[1]).RawValue()},
            {"Cross z", c.z, ExactSum(cross[2]).RawValue()},
            {"Reflect x", reflected.x, ExactSum(a[0] - 2 * b[0] * t).RawValue()},
            {"Reflect z", reflected.z, ExactSum(a[2] - 2 * b[2] * t).RawValue()},
            {"Lerp y", lerped.y, ExactSum(a[1] + s * (b[1] - a[1])).RawValue()},
            {"SumComponents", Math::SumComponents(fa), ExactSum(a[0] + a[1] + a[2]).RawValue()},
        });
        // Stops at the first failing trial and prints the inputs that reproduce it.
        if (HasFailure()) {
            FAIL() << "a = (" << a[0] << ", " << a[1] << ", " << a[2] << "), b = (" << b[0] << ", " << b[1] << ", "
                   << b[2] << "), s = " << s;
        }
    }
}

// Lengths of Pythagorean quadruples, and projections onto vectors whose
// squared length is a power of two, are exact too.
TEST_F(ExactGeometry, LengthsAndProjections) {
    // The last number is the length of the first three: 2, 3, 6 gives sqrt(4 + 9 + 36) = 7.
    const int quadruples[][4] = {{1, 2, 2, 3}, {2, 3, 6, 7}, {1, 4, 8, 9}, {4, 4, 7, 9}, {2, 6, 9, 11}, {6, 6, 7, 11}};
    for (const auto& q : quadruples) {
        const Float3 v{SoftFloat(q[0]), SoftFloat(-q[1]), SoftFloat(q[2])};
        EXPECT_EQ(Math::Length(v).RawValue(), SoftFloat(q[3]).RawValue()) << q[3];
        EXPECT_EQ(Math::Distance(Float3::zero, v).RawValue(), SoftFloat(q[3]).RawValue()) << q[3];
    }
    // The squared lengths are 2, 4, 2, 8 and 0.25, so dividing by them changes just the exponent.
    const std::array<double, 3> onto[] = {{1, 1, 0}, {2, 0, 0}, {0, -1, 1}, {2, -2, 0}, {0, 0, 0.5}};
    for (const auto& b : onto) {
        for (int trial = 0; trial < 200; ++trial) {
            const auto a = Triple();
            // Dot(a, b) is a sum, so a zero t is +0; the products keep their signs.
            const double t = DotOf(a, b) == 0 ? 0.0 : DotOf(a, b) / DotOf(b, b);
            const Float3 p = Math::Project(ToFloat3(a), ToFloat3(b));
            // Exact rather than ExactSum, because these lanes are products and may be -0: a = (-1,
            // -1, 0) onto (1, 1, 0) has t = -1, so z is -1 * 0 = -0.
            ExpectBits({{"Project x", p.x, Exact(t * b[0]).RawValue()},
                        {"Project y", p.y, Exact(t * b[1]).RawValue()},
                        {"Project z", p.z, Exact(t * b[2]).RawValue()}});
        }
    }
}

}  // namespace
