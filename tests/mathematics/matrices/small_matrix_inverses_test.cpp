// Determinants and inverses of Float2X2 and Float3X3, the fast inverse of a
// Float3x4 and Orthonormalize.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "mathematics/functions/geometry.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/functions/soft_float_cases.h"
#include "tests/mathematics/matrices/inverse_checks.h"
#include "tests/mathematics/matrices/matrix_oracles.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Exact;
using Testing::RandomBits;
using Testing::ToReal;

SoftFloat R(std::uint32_t raw) { return SoftFloat::FromRaw(raw); }
SoftFloat F(float value) { return Testing::FromFloat(value); }
Float3 F3(float x, float y, float z) { return Float3(F(x), F(y), F(z)); }

// These expected values are compared bit for bit, so the sign and payload of the NaN count.
const Float2X2 NaN2x2(SoftFloat::NaN());
const Float3X3 NaN3x3(SoftFloat::NaN());

template <class M>
bool AllNaN(const M& m) {
    // Accepts a NaN of either sign and with any payload, where SameBits would demand one exact
    // pattern.
    return AllColumns([](auto column) { return AllLanes([](SoftFloat lane) { return lane.IsNaN(); }, column); }, m);
}

// Naming one matrix type in the signature turns the Math call into a plain function that the
// templated checks can take as an argument.
Float2X2 Inverse2(Float2X2 m) { return Math::Inverse(m); }
Float3X3 Inverse3(Float3X3 m) { return Math::Inverse(m); }
SoftFloat Determinant2(Float2X2 m) { return Math::Determinant(m); }
SoftFloat Determinant3(Float3X3 m) { return Math::Determinant(m); }

// An integer matrix with determinant 1 or -1 has an integer inverse, so exact results can be
// demanded.
TEST(SmallMatrixInverses, UnimodularIntegerMatricesInvertExactly) {
    Testing::ExpectExactIntegerInverses<Float2X2>(2, 0x2222, Inverse2);
    Testing::ExpectExactIntegerInverses<Float3X3>(3, 0x3333, Inverse3);
}

// Integer sums and products are exact while they fit the 24-bit significand, so the order of
// expansion cannot show in the result.
TEST(SmallMatrixDeterminants, IntegerMatricesGiveTheirLeibnizSum) {
    Testing::ExpectIntegerDeterminants<Float2X2>(2, 0x2D2D, Determinant2);
    Testing::ExpectIntegerDeterminants<Float3X3>(3, 0x3D3D, Determinant3);
}

TEST(SmallMatrixInverses, WellConditionedMatricesInvertClosely) {
    Testing::ExpectBoundedInverses<Float2X2>(2, 0x2B2B, Inverse2);
    Testing::ExpectBoundedInverses<Float3X3>(3, 0x3B3B, Inverse3);
}

TEST(SmallMatrixInverses, Fixtures) {
    // The off-diagonal elements flip before their product with r.
    EXPECT_THAT(Math::Inverse(Float2X2::identity), Testing::HasElementBits<Float2X2>({0x3F800000u, 0x80000000u, 0x80000000u, 0x3F800000u}));
    // Unlike the 2x2 case, the off-diagonal zeros stay +0: each cofactor is a difference of
    // products, and 0 - 0 is +0.
    EXPECT_THAT(Math::Inverse(Float3X3::identity), Testing::SameBits(Float3X3::identity));
    // Rows (3, 0) and (5, 1): (-5) * (1/3) is 0xBFD55555; -(5 * (1/3)) would be 0xBFD55554.
    const Float2X2 m(F(3), F(0), F(5), F(1));
    // The expected bits run column by column. The determinant is 3 and r is 0x3EAAAAAA, just under
    // 1/3, so the last element, 3 * r, is 0x3F7FFFFF and not 1. The third is the flipped 0 times
    // r, which is -0.
    EXPECT_THAT(Math::Inverse(m), Testing::HasElementBits<Float2X2>({0x3EAAAAAAu, 0xBFD55555u, 0x80000000u, 0x3F7FFFFFu}));
    // Rows (1, 2) and (2, 4): the determinant cancels to +0.
    EXPECT_THAT(Math::Inverse(Float2X2(F(1), F(2), F(2), F(4))), Testing::HasElementBits<Float2X2>({0x7F800000u, 0xFF800000u, 0xFF800000u, 0x7F800000u}));
    // The determinant is +0 again, so r is +inf. The second column of m holds zeros, and 0 * inf
    // is the canonical NaN; the first holds 1 and 2, which give +inf and, after the flip, -inf.
    EXPECT_THAT(Math::Inverse(Float2X2(F(1), F(0), F(2), F(0))), Testing::HasElementBits<Float2X2>({0xFFC00000u, 0xFF800000u, 0xFFC00000u, 0x7F800000u}));
    EXPECT_THAT(Math::Inverse(Float2X2::zero), Testing::SameBits(NaN2x2));
    // The cofactors are all +0 and the reciprocal of the determinant is +inf, so each product is
    // the canonical NaN and not a zero.
    EXPECT_THAT(Math::Inverse(Float3X3::zero), Testing::SameBits(NaN3x3));
    // A NaN element makes every element NaN (some with the sign a flip gave them).
    EXPECT_TRUE(AllNaN(Math::Inverse(Float2X2(SoftFloat::NaN(), F(1), F(0), F(1)))));
    // The NaN sits in c0.x, which is a factor of the determinant, so it spreads through the
    // reciprocal to elements whose own cofactor is finite.
    EXPECT_TRUE(AllNaN(Math::Inverse(Float3X3(SoftFloat::NaN(), F(0), F(0), F(0), F(1), F(0), F(0), F(0), F(1)))));
    // The zero matrices must give +0, not -0.
    Testing::ExpectBits({
        {"Determinant(Float2X2 identity)", Math::Determinant(Float2X2::identity), 0x3F800000u},
        {"Determinant(Float3X3 identity)", Math::Determinant(Float3X3::identity), 0x3F800000u},
        {"Determinant(Float2X2 zero)", Math::Determinant(Float2X2::zero), 0x00000000u},
        {"Determinant(Float3X3 zero)", Math::Determinant(Float3X3::zero), 0x00000000u},
    });
}

TEST(SmallMatrixInverses, The3x3InverseFormsItsOwnDeterminant) {
    RandomBits random(0xD37);
    int differs = 0;
    for (int t = 0; t < 500; ++t) {
        Float3X3 m;
        for (Float3* column : {&m.c0, &m.c1, &m.c2}) *column = Testing::RandomFloat3(random, -4, 4);
        // The first cofactor column dotted with the first row, not the
        // expansion Determinant uses.
        const SoftFloat k00 = (m.c1.y * m.c2.z) - (m.c2.y * m.c1.z);
        // The operand order already carries the sign, so no cofactor is negated afterwards. The
        // three are the x parts of c1 x c2, c2 x c0 and c0 x c1.
        const SoftFloat k10 = (m.c2.y * m.c0.z) - (m.c0.y * m.c2.z);
        const SoftFloat k20 = (m.c0.y * m.c1.z) - (m.c1.y * m.c0.z);
        // Rounded addition is not associative, so this grouping is part of the expected bits.
        const SoftFloat d = ((m.c0.x * k00) + (m.c1.x * k10)) + (m.c2.x * k20);
        // The reciprocal is taken first and then multiplied. Dividing k00 by d directly can
        // differ: 3 / 3 is 1, but 3 * (1 / 3) is 0x3F7FFFFF.
        EXPECT_EQ(Math::Inverse(m).c0.x.RawValue(), (k00 * (SoftFloat::One() / d)).RawValue());
        if (d.RawValue() != Math::Determinant(m).RawValue()) ++differs;
    }
    // If no draw told the two determinants apart, the bit check above would also pass with
    // Determinant's expansion.
    EXPECT_GT(differs, 0) << "the two determinants should differ in their last bits somewhere";
}

TEST(FastInverse3x4, TransposesTheBlockAndFlipsTheRotatedTranslation) {
    // Twelve scalars are given row by row, so the translation is the last of each four: (1, 2, 3).
    // The constructor with four Float3 values used below takes columns.
    const Float3x4 block(F(1), F(0), F(0), F(1), F(0), F(1), F(0), F(2), F(0), F(0), F(1), F(3));
    EXPECT_THAT(Math::FastInverse(block), Testing::SameBits(Float3x4(F(1), F(0), F(0), F(-1), F(0), F(1), F(0), F(-2), F(0), F(0), F(1), F(-3))));
    // A zero translation: each sum of zero products is +0, then flipped.
    const Float3x4 noTranslation(F3(0.6f, 0.8f, 0), F3(-0.8f, 0.6f, 0), F3(0, 0, 1), Float3::zero);
    const Float3x4 inverse = Math::FastInverse(noTranslation);
    // The -0 lanes pin the sign flip: subtracting the sum from zero would leave +0.
    EXPECT_THAT(inverse, Testing::SameBits(Float3x4(F3(0.6f, -0.8f, 0), F3(0.8f, 0.6f, 0), F3(0, 0, 1), Float3(R(0x80000000u)))));
    // Not a rotation: still the transpose and the same formula.
    const Float3x4 general(F3(1, 2, 3), F3(4, 5, 6), F3(7, 8, 10), F3(1, -1, 2));
    // The translation is the negated dot product of each original column with (1, -1, 2): 1 - 2 +
    // 6 = 5, 4 - 5 + 12 = 11 and 7 - 8 + 20 = 19.
    EXPECT_THAT(Math::FastInverse(general), Testing::SameBits(Float3x4(F3(1, 4, 7), F3(2, 5, 8), F3(3, 6, 10), F3(-5, -11, -19))));
}

// ---- Orthonormalize.

TEST(Orthonormalize, FixturesAndFallbacks) {
    const Float3X3 identity = Float3X3::identity;
    struct Case {
        const char* what;
        Float3X3 m;
    } identities[] = {
        {"zero", Float3X3::zero},
        {"identity", Float3X3::identity},
        {"c1 parallel to c0", Float3X3(F3(1, 0, 0), F3(2, 0, 0), F3(0, 0, 0))},
        {"c0 = (2, 0, 0), c1 = (0, 3, 0)", Float3X3(F3(2, 0, 0), F3(0, 3, 0), F3(5, 6, 7))},
        {"NaN in c0", Float3X3(Float3(SoftFloat::NaN(), F(0), F(0)), F3(0, 1, 0), F3(0, 0, 1))},
        {"NaN in c1", Float3X3(F3(1, 0, 0), Float3(F(0), SoftFloat::NaN(), F(0)), F3(0, 0, 1))},
        {"NaN in c2 only", Float3X3(F3(1, 0, 0), F3(0, 1, 0), Float3(SoftFloat::NaN()))},
        // c1 is projected on the normalised c0: both give the identity.
        {"c0 = (2, 0, 0), c1 = (1, 1, 0)", Float3X3(F3(2, 0, 0), F3(1, 1, 0), F3(0, 0, 0))},
        {"c0 = (2, 0, 0), c1 = (1, 0, 0)", Float3X3(F3(2, 0, 0), F3(1, 0, 0), F3(0, 0, 0))},
        // A finite c0 whose squared length overflows has no usable length.
        {"c0 = (1e20, 0, 0)", Float3X3(F3(1e20f, 0, 0), F3(0, 1, 0), F3(0, 0, 1))},
        {"c1 = (0, 1e20, 0)", Float3X3(F3(1, 0, 0), F3(0, 1e20f, 0), F3(0, 0, 1))},
    };
    // Some rows reach the identity by calculation, others by falling back to it. For c1 = (1, 1,
    // 0) the normalised c0 gives a projection of 1 and leaves (0, 1, 0); projecting on (2, 0, 0)
    // itself would leave (-3, 1, 0).
    for (const Case& c : identities) EXPECT_THAT(Math::Orthonormalize(c.m), Testing::SameBits(identity)) << c.what;
    // The third column has no influence, not even as NaN; the result's third column comes from the
    // other two.
    EXPECT_THAT(Math::Orthonormalize(Float3X3(F3(1, 2, 3), F3(0, 1, 1), F3(9, 9, 9))), Testing::SameBits(Math::Orthonormalize(Float3X3(F3(1, 2, 3), F3(0, 1, 1), Float3(SoftFloat::NaN())))));
}

// Where c0's squared length is exactly 1, the bits are those of projecting on
// c0 as given.
TEST(Orthonormalize, AUnitFirstColumnIsProjectedOnAsGiven) {
    RandomBits random(0x0A17);
    for (const Float3 c0 : {F3(1, 0, 0), F3(0, -1, 0), F3(0, 0, 1), F3(-1, 0, 0)}) {
        for (int t = 0; t < 50; ++t) {
            const Float3 c1 = Testing::RandomFloat3(random, -2, 2);
            const SoftFloat d = ((c1.x * c0.x) + (c1.y * c0.y)) + (c1.z * c0.z);
            // Removes the part of c1 along c0. No division by c0's squared length is needed
            // because it is exactly 1.
            const Float3 v(c1.x - (c0.x * d), c1.y - (c0.y * d), c1.z - (c0.z * d));
            const SoftFloat lenV = SoftFloatMath::Sqrt(((v.x * v.x) + (v.y * v.y)) + (v.z * v.z));
            // Each lane is divided by the length; multiplying by a reciprocal would round twice
            // and change the bits.
            const Float3 b(v.x / lenV, v.y / lenV, v.z / lenV);
            EXPECT_THAT(Math::Orthonormalize(Float3X3(c0, c1, Float3::zero)), Testing::SameBits(Float3X3(c0, b, Math::Cross(c0, b))));
        }
    }
}

TEST(Orthonormalize, GivesAnOrthonormalFrameKeepingTheDirectionOfC0) {
    RandomBits random(0x0B17);
    int tested = 0;
    while (tested < 3000) {
        const Float3 a = Testing::RandomFloat3(random, -1, 1), b = Testing::RandomFloat3(random, -1, 1);
        const Testing::RealMatrix pair = ToReal(Float3X3(a, b, Float3::zero));
        const double la = std::hypot(pair.e[0][0], pair.e[1][0], pair.e[2][0]);
        const double lb = std::hypot(pair.e[0][1], pair.e[1][1], pair.e[2][1]);
        const double cross = std::hypot(pair.e[1][0] * pair.e[2][1] - pair.e[2][0] * pair.e[1][1],
                                        pair.e[2][0] * pair.e[0][1] - pair.e[0][0] * pair.e[2][1],
                                        pair.e[0][0] * pair.e[1][1] - pair.e[1][0] * pair.e[0][1]);
        // cross / (la * lb) is the sine of the angle, so pairs within 30 degrees of parallel are
        // redrawn, as are short vectors. Rejected draws do not count towards the 3000.
        if (la < 0.1 || lb < 0.1 || cross < 0.5 * la * lb) continue;
        ++tested;
        // Dividing by la first makes the length of c0 a power of ten with an exponent from -3 to
        // 3. The second column gets its own scale, so the two lengths can differ widely.
        const SoftFloat scaleA = Testing::FromDouble(std::pow(10.0, Exact(Testing::RandomSoftFloat(random, -3, 3))) / la);
        const SoftFloat scaleB = Testing::FromDouble(std::pow(10.0, Exact(Testing::RandomSoftFloat(random, -3, 3))) / lb);
        const Float3 c0 = a * scaleA;
        // Taken after scaling and rounding, so the direction is compared with what Orthonormalize
        // receives, not with a.
        const Testing::RealMatrix given = ToReal(Float3X3(c0, b * scaleB, Float3::zero));
        const Testing::RealMatrix m = ToReal(Math::Orthonormalize(Float3X3(c0, b * scaleB, Float3::zero)));
        EXPECT_LE(Testing::OrthonormalityError(m), std::ldexp(1.0, -18));
        const double lc = std::hypot(given.e[0][0], given.e[1][0], given.e[2][0]);
        // Orthonormality alone would accept a negated or swapped first column; this check does
        // not. The bound 2^-18 is 32 float steps at 1.
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(m.e[r][0], given.e[r][0] / lc, std::ldexp(1.0, -18));
    }
}

}  // namespace
}  // namespace Vestrel::Mathematics
