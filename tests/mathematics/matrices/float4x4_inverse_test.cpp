// The general inverse, the fast inverse and the determinant of a Float4X4.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "mathematics/matrices/matrices.h"
#include "mathematics/transforms/quaternion.h"
#include "tests/mathematics/functions/soft_float_cases.h"
#include "tests/mathematics/matrices/float4x4_inverse_transcription.h"
#include "tests/mathematics/matrices/inverse_checks.h"
#include "tests/mathematics/matrices/matrix_oracles.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::RandomBits;

// Checks the general inverse, the determinant and the fast inverse of Float4X4 by three kinds of
// evidence. Shared helpers test integer and well-conditioned matrices. A scalar transcription of
// the cofactor scheme gives the bits that Math::Inverse must match, and literal bit patterns pin
// the identity, zero and diagonal cases. The fast inverse is compared with the general one within
// a tolerance, since the two compute differently, and then bit for bit with its Float3x4 form. The
// random loops are seeded with constants.
SoftFloat R(std::uint32_t raw) { return SoftFloat::FromRaw(raw); }
SoftFloat F(float value) { return Testing::FromFloat(value); }

// A plain function with one signature, so the shared check templates can take it by name.
Float4X4 Inverse4(Float4X4 m) { return Math::Inverse(m); }
SoftFloat Determinant4(Float4X4 m) { return Math::Determinant(m); }

// Elements4x4 stores column after column, so each group of four goes to one Float4 column: e[4]
// becomes c1.x. The sixteen-scalar constructor reads its arguments row by row and would give the
// transpose.
Float4X4 FromElements(const Testing::Elements4x4& e) {
    return Float4X4(Float4(e[0], e[1], e[2], e[3]), Float4(e[4], e[5], e[6], e[7]), Float4(e[8], e[9], e[10], e[11]),
                    Float4(e[12], e[13], e[14], e[15]));
}

TEST(Float4X4Inverse, UnimodularIntegerMatricesInvertExactly) {
    Testing::ExpectExactIntegerInverses<Float4X4>(4, 0x4444, Inverse4);
}

TEST(Float4X4Inverse, WellConditionedMatricesInvertClosely) { Testing::ExpectBoundedInverses<Float4X4>(4, 0x4B4B, Inverse4); }

TEST(Float4X4Inverse, GivesTheBitsOfTheScalarSteps) {
    RandomBits random(0x7106);
    for (int t = 0; t < 3000; ++t) {
        Testing::Elements4x4 e;
        // Small values, values of every magnitude, and now and then a zero.
        for (SoftFloat& lane : e) {
            // Kind 0 makes a zero, 1 to 4 a value between -4 and 4, and 5 and up raw bits with a
            // limited exponent. Zeros among the elements bring signed zeros and cancelled terms
            // into the comparison.
            const std::uint32_t kind = random.Between(0, 9);
            lane = kind == 0 ? SoftFloat::Zero()
                 : kind < 5  ? Testing::RandomSoftFloat(random, -4, 4)
                             : R(random.FiniteWithExponent(100, 154));
        }
        // The results are compared as bits, so the grouping and operand order in the transcription
        // are part of the contract: a regrouped sum that is equal on paper may differ in the last
        // bit.
        EXPECT_THAT(Math::Inverse(FromElements(e)), Testing::SameBits(FromElements(Testing::TranscribedInverse(e))));
    }
}

TEST(Float4X4Inverse, Fixtures) {
    // The bits are listed column by column. Lanes z and w are multiplied by the reciprocal of the
    // negated determinant, here -1, so their +0 cofactors come out as -0 while lanes x and y keep
    // +0.
    EXPECT_THAT(Math::Inverse(Float4X4::identity), Testing::HasElementBits<Float4X4>({0x3F800000u, 0x00000000u, 0x80000000u, 0x80000000u, 0x00000000u, 0x3F800000u, 0x80000000u, 0x80000000u, 0x00000000u, 0x00000000u, 0x3F800000u, 0x80000000u, 0x00000000u, 0x00000000u, 0x80000000u, 0x3F800000u}));
    // The determinant is 0, its reciprocal is infinite, and a zero cofactor times infinity is NaN
    // in all sixteen elements.
    EXPECT_THAT(Math::Inverse(Float4X4::zero), Testing::HasElementBits<Float4X4>({0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u}));
    // A diagonal (a, b, c, e) is never divided by its elements directly.
    const SoftFloat a = F(3), b = F(5), c = F(7), e = F(11);
    const Float4X4 diagonal(a, F(0), F(0), F(0), F(0), b, F(0), F(0), F(0), F(0), c, F(0), F(0), F(0), F(0), e);
    const Float4X4 inverse = Math::Inverse(diagonal);
    // The determinant is 3 * (11 * (5 * 7)) = 1155, grouped as the cofactor scheme groups it. So
    // c0.x is 385 * (1/1155), and its two roundings end in A9, where 1/3 cut to 24 bits would end
    // in AA.
    const SoftFloat r = SoftFloat::One() / (a * (e * (b * c)));
    Testing::ExpectBits({
        {"c0.x", inverse.c0.x, 0x3EAAAAA9u},
        {"c0.x by its product", inverse.c0.x, ((e * (b * c)) * r).RawValue()},
        {"c1.y", inverse.c1.y, ((c * (e * a)) * r).RawValue()},
        {"c2.z", inverse.c2.z, ((b * (e * a)) * r).RawValue()},
        {"c3.w", inverse.c3.w, ((a * (b * c)) * r).RawValue()},
    });
    Float4X4 twos = Float4X4::Scale(F(2));
    // With 2 on the whole diagonal each cofactor is 8 and the determinant 16. These are powers of
    // two, so 8 * (1/16) is exactly 0.5, with no rounding.
    twos.c3.w = F(2);
    const Float4X4 halves = Math::Inverse(twos);
    for (const SoftFloat lane : {halves.c0.x, halves.c1.y, halves.c2.z, halves.c3.w}) EXPECT_EQ(lane.RawValue(), 0x3F000000u);
}

TEST(Float4X4Determinant, IntegerMatricesGiveTheirLeibnizSum) {
    Testing::ExpectIntegerDeterminants<Float4X4>(4, 0x4D4D, Determinant4);
}

TEST(Float4X4Determinant, Fixtures) {
    Float4X4 zeroColumn(Float4(F(1), F(2), F(3), F(4)), Float4(F(5), F(-6), F(7), F(8)), Float4(R(0x80000000u)),
                        Float4(F(9), F(1), F(-2), F(3)));
    // Taken before the next line overwrites the column with +0. Both determinants must be +0, so
    // the sign of the zero column must not reach the result.
    const SoftFloat withMinusZeros = Math::Determinant(zeroColumn);
    zeroColumn.c2 = Float4::zero;
    Testing::ExpectBits({
        {"identity", Math::Determinant(Float4X4::identity), 0x3F800000u},
        {"a column of -0", withMinusZeros, 0x00000000u},
        {"a column of +0", Math::Determinant(zeroColumn), 0x00000000u},
    });
}

// A rotation from a unit quaternion beside a translation in [-1, 1].
Float4X4 RandomRigidMatrix(RandomBits& random) {
    double v[4], norm = 0;
    for (double& lane : v) {
        // Maps 0 to -1 and 4294967295 to exactly 1. No 32-bit integer lands on exactly 0, so the
        // norm stays positive and the divisions below are defined.
        lane = static_cast<double>(random.Next32()) / 2147483647.5 - 1.0;
        norm += lane * lane;
    }
    norm = std::sqrt(norm);
    Quaternion q;
    q.value = Float4(Testing::FromDouble(v[0] / norm), Testing::FromDouble(v[1] / norm), Testing::FromDouble(v[2] / norm),
                     Testing::FromDouble(v[3] / norm));
    return Float4X4(q, Testing::RandomFloat3(random, -1, 1));
}

TEST(Float4X4FastInverse, MatchesTheGeneralInverseOfARigidTransform) {
    RandomBits random(0xFA57);
    for (int t = 0; t < 2000; ++t) {
        const Float4X4 m = RandomRigidMatrix(random);
        // Both sides start from a rotation rounded to SoftFloat, which is orthonormal only
        // approximately, so the bound is 2^-18 on the largest element difference and not equal
        // bits.
        EXPECT_LE(Testing::MaxDifference(Testing::ToReal(Math::FastInverse(m)), Testing::ToReal(Math::Inverse(m))),
                  std::ldexp(1.0, -18))
            << ::testing::PrintToString(m);
    }
}

TEST(Float4X4FastInverse, AgreesWithTheFloat3x4FormAndIgnoresTheWRow) {
    RandomBits random(0xFA58);
    for (int t = 0; t < 500; ++t) {
        Float4X4 m = RandomRigidMatrix(random);
        const Float4X4 inverse = Math::FastInverse(m);
        const Float3x4 block = Math::FastInverse(Float3x4(m.c0.xyz(), m.c1.xyz(), m.c2.xyz(), m.c3.xyz()));
        // The 3x4 result has no w row; 0, 0, 0 and 1 are filled in to complete it.
        EXPECT_THAT(inverse, Testing::SameBits(Float4X4(Float4(block.c0, F(0)), Float4(block.c1, F(0)), Float4(block.c2, F(0)),
                                                   Float4(block.c3, SoftFloat::One()))));
        // The w row gets a NaN and other values that do not belong in a rigid transform. If the
        // fast inverse read one of them, the bits would no longer match the inverse taken before.
        m.c0.w = SoftFloat::NaN();
        m.c1.w = F(5);
        m.c2.w = R(0x80000000u);
        m.c3.w = F(-3);
        EXPECT_THAT(Math::FastInverse(m), Testing::SameBits(inverse));
    }
    Float4X4 translated = Float4X4::identity;
    translated.c3 = Float4(F(1), F(2), F(3), F(1));
    Float4X4 back = Float4X4::identity;
    back.c3 = Float4(F(-1), F(-2), F(-3), F(1));
    EXPECT_THAT(Math::FastInverse(translated), Testing::SameBits(back));
    // The last column holds -0 in x, y and z because the translation is negated, even when it is
    // +0.
    EXPECT_THAT(Math::FastInverse(Float4X4::identity), Testing::HasElementBits<Float4X4>({0x3F800000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x3F800000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x3F800000u, 0x00000000u, 0x80000000u, 0x80000000u, 0x80000000u, 0x3F800000u}));
}

}  // namespace
}  // namespace Vestrel::Mathematics
