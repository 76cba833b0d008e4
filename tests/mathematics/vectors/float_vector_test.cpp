// The float vectors' operators: every lane of every form (vector-vector,
// vector-scalar, scalar-vector) must be the SoftFloat operation on that lane,
// for awkward values in every lane position.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::F;
using Testing::HasBits;
using Testing::Raw;
using Testing::SameBits;

// NaN payloads of both signs (quiet and signalling), both zeros, both
// infinities, subnormals, the extremes and a few ordinary values.
constexpr std::array<std::uint32_t, 16> s_awkward = {
    0x7FC00001u, 0xFFC00000u, 0x7F800001u, 0xFF812345u,  // NaNs
    0x00000000u, 0x80000000u,                            // +0, -0
    0x7F800000u, 0xFF800000u,                            // +inf, -inf
    0x00000001u, 0x807FFFFFu, 0x00400000u,               // subnormals
    0x7F7FFFFFu, 0xFF7FFFFFu,                            // MaxValue, MinValue
    0x3F800000u, 0xBFC00000u, 0x40400000u,               // 1, -1.5, 3
};

// A vector whose lane `position` is `lane`; the other lanes hold other
// awkward values, so each lane is checked against its own operands.
template <class V>
V VectorWith(int position, std::uint32_t lane, std::size_t seed) {
    V v;
    for (int i = 0; i < LaneCount<V>; ++i) {
        // The step of 5 keeps the filler lanes of one vector on different table entries. With
        // position 0 and seed 0, lanes 1 to 3 take entries 8, 13 and 2: the smallest subnormal, 1
        // and a signalling NaN.
        SetLaneAt(v, i, Raw(i == position ? lane : s_awkward[(seed + 5 * static_cast<std::size_t>(i) + 3) % s_awkward.size()]));
    }
    return v;
}

// Every pair of awkward values in every lane position, in all three forms.
template <class V>
std::vector<Testing::LaneWiseOperands<V>> AwkwardOperands() {
    std::vector<Testing::LaneWiseOperands<V>> operands;
    // Each position contributes 16 * 16 = 256 entries, so Float2 gets 512, Float3 768 and Float4
    // 1024.
    for (int position = 0; position < LaneCount<V>; ++position) {
        for (std::size_t i = 0; i < s_awkward.size(); ++i) {
            for (std::size_t j = 0; j < s_awkward.size(); ++j) {
                // The offset of 7 shifts the fillers of the right vector, so even when i equals j
                // the other lanes do not face their own value. The scalars repeat the pair under
                // test, which lets the mixed forms meet it too.
                operands.push_back({VectorWith<V>(position, s_awkward[i], i), VectorWith<V>(position, s_awkward[j], j + 7),
                                    Raw(s_awkward[i]), Raw(s_awkward[j])});
            }
        }
    }
    return operands;
}

// Each lane of each form must be the SoftFloat operator on that lane.
template <class V>
void ExpectEveryOperatorLaneWise() {
    using Mask = VectorOf<bool, LaneCount<V>>;
    using Testing::MakeLaneWise;
    // Arithmetic yields a vector of the same type and comparisons yield a Bool mask. The result
    // type is part of LaneWiseOperator, so the two groups need separate arrays.
    const Testing::LaneWiseOperator<V, V> arithmetic[] = {
        MakeLaneWise<V>("+", [](auto a, auto b) { return a + b; }),
        MakeLaneWise<V>("-", [](auto a, auto b) { return a - b; }),
        MakeLaneWise<V>("*", [](auto a, auto b) { return a * b; }),
        MakeLaneWise<V>("/", [](auto a, auto b) { return a / b; }),
        MakeLaneWise<V>("%", [](auto a, auto b) { return a % b; }),
    };
    const Testing::LaneWiseOperator<V, Mask> comparisons[] = {
        MakeLaneWise<V>("<", [](auto a, auto b) { return a < b; }),
        MakeLaneWise<V>("<=", [](auto a, auto b) { return a <= b; }),
        MakeLaneWise<V>(">", [](auto a, auto b) { return a > b; }),
        MakeLaneWise<V>(">=", [](auto a, auto b) { return a >= b; }),
        MakeLaneWise<V>("==", [](auto a, auto b) { return a == b; }),
        MakeLaneWise<V>("!=", [](auto a, auto b) { return a != b; }),
    };
    // Both groups run over the same operands and share one collector, so a comparison meets the
    // same NaNs, zeros and infinities as the arithmetic.
    const auto operands = AwkwardOperands<V>();
    Testing::LaneMismatches mismatches;
    for (const auto& op : arithmetic) Testing::CheckLaneWise(mismatches, op, operands);
    for (const auto& op : comparisons) Testing::CheckLaneWise(mismatches, op, operands);
    EXPECT_EQ(mismatches.Report(), "");
}

TEST(FloatVectorOperators, EveryLaneIsTheSoftFloatOperation) {
    ExpectEveryOperatorLaneWise<Float2>();
    ExpectEveryOperatorLaneWise<Float3>();
    ExpectEveryOperatorLaneWise<Float4>();
}

TEST(FloatVectorOperators, UnaryMinusFlipsOnlyTheSignBit) {
    for (const std::uint32_t bits : s_awkward) {
        // The bits also serve as the seed, which the table size reduces to an index, so the filler
        // lanes vary from one value to the next.
        const Float4 v = VectorWith<Float4>(2, bits, bits);
        // Lane 2 is expected from the loop's own bits, the others from what v holds. Flipping the
        // sign bit differs from subtracting from zero: 0 - 0 is +0, while -v must turn +0 into -0,
        // and a NaN must keep its payload.
        EXPECT_THAT(-v, SameBits(Float4(Raw(LaneBits(v)[0] ^ 0x80000000u), Raw(LaneBits(v)[1] ^ 0x80000000u),
                                        Raw(bits ^ 0x80000000u), Raw(LaneBits(v)[3] ^ 0x80000000u))));
    }
    EXPECT_THAT(-Float2(Raw(0xFFC00000u), F(0)), HasBits<Float2>({0x7FC00000u, 0x80000000u}));
}

TEST(FloatVectorOperators, ScalarOperandKeepsItsSide) {
    // Subtraction shows a swapped operand: 1 - 3 is -2, whereas 3 - 1 in the next check is 2.
    EXPECT_THAT(SoftFloat::One() - Float2(F(3), F(4)), SameBits(Float2(F(-2), F(-3))));
    EXPECT_THAT(Float2(F(3), F(4)) - SoftFloat::One(), SameBits(Float2(F(2), F(3))));
    // 2 / 4 is 0.5, and 2 / 0 is positive infinity with no exception. Swapped operands would give
    // 2 and 0.
    EXPECT_THAT(F(2) / Float2(F(4), F(0)), HasBits<Float2>({0x3F000000u, 0x7F800000u}));
    // The int converts to the vector; the right operand is still the scalar.
    EXPECT_THAT(Float3(F(7), F(8), F(9)) % 2, SameBits(Float3(F(1), F(0), F(1))));
}

TEST(FloatVectorOperators, NaNLaneIsUnequalAndUnordered) {
    const Float3 v(F(1), SoftFloat::NaN(), F(3));
    EXPECT_THAT(v == v, SameBits(Bool3(true, false, true)));
    EXPECT_THAT(v != v, SameBits(Bool3(false, true, false)));
    // Only the NaN lane is common to all four masks; the ordinary lanes are false for < and > but
    // true for <= and >=.
    for (const Bool3 mask : {v < v, v <= v, v > v, v >= v}) EXPECT_EQ(LaneAt(mask, 1), false);
    // Equals follows the lane comparison, not the bits, so a vector holding a NaN is not equal
    // even to itself.
    EXPECT_FALSE(v.Equals(v));
}

TEST(FloatVectorOperators, CompoundAssignmentIsTheOperator) {
    Float2 v(F(1), F(2));
    // The lanes run 1, 2 to 11, 22, then 10, 21 after the subtraction, 20, 42 after doubling and
    // back to 10, 21. The last step divides by an int, which has to convert first.
    v += Float2(F(10), F(20));
    v -= SoftFloat::One();
    v *= F(2);
    v /= 2;
    EXPECT_THAT(v, SameBits(Float2(F(10), F(21))));
}

TEST(FloatVectorEquality, ZerosAreEqualButHashDifferently) {
    const Float2 positive(Raw(0x00000000u), F(1));
    const Float2 negative(Raw(0x80000000u), F(1));
    EXPECT_THAT(positive == negative, SameBits(Bool2(true, true)));
    EXPECT_TRUE(positive.Equals(negative));
    // Equality by Equals does not imply an equal hash: the sign of a zero reaches the hash.
    // Folding -0 into +0 before hashing would break this expectation.
    EXPECT_NE(positive.GetHashCode(), negative.GetHashCode());
}

TEST(FloatVectorEquality, BoxedValueMustBeTheSameType) {
    const Float3 v(F(1), F(2), F(3));
    EXPECT_TRUE(v.Equals(Core::Object::Box(Float3(F(1), F(2), F(3)))));
    EXPECT_FALSE(v.Equals(Core::Object::Box(Float3(F(1), F(2), F(4)))));
    EXPECT_THROW(v.Equals(Core::Object::Box(Float2(F(1), F(2)))), Core::InvalidCastException);
    // The first three lanes match and the fourth is zero, yet no conversion between vector sizes
    // takes place: the boxed type must be Float3 itself.
    EXPECT_THROW(v.Equals(Core::Object::Box(Float4(F(1), F(2), F(3), F(0)))), Core::InvalidCastException);
    EXPECT_THROW(v.Equals(Core::Object()), Core::NullReferenceException);
}

TEST(FloatVectorIndexer, ReadsAndWritesOneLane) {
    Float4 v(F(1), F(2), F(3), F(4));
    // Raw values are compared so that the check does not depend on SoftFloat's own ==, which
    // treats both zeros as equal.
    EXPECT_EQ(v[2].RawValue(), F(3).RawValue());
    v[3] = Raw(0x80000000u);
    EXPECT_THAT(v, SameBits(Float4(F(1), F(2), F(3), Raw(0x80000000u))));
    // The indexer hands out the field itself, so a write through v[1] is a write to v.y and the
    // reference lives no longer than the vector.
    EXPECT_EQ(&v[1], &v.y);
    EXPECT_THROW(v[4], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
    // A const vector goes through the read-only indexer, whose limit is its own lane count: index
    // 2 is valid for Float4 above but throws here.
    const Float2 two(F(5), F(6));
    EXPECT_EQ(two[1].RawValue(), F(6).RawValue());
    EXPECT_THROW(two[2], std::out_of_range);
}

}  // namespace
}  // namespace Vestrel::Mathematics
