// The integer vectors' operators against 64-bit references reduced modulo
// 2^32, over an edge grid in every lane position and every operator form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/integer_lane_references.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::HasBits;
using Testing::SameBits;

using Testing::Exact;
using Testing::Low32;
using Testing::ReferenceProduct;
using Testing::ReferenceQuotient;
using Testing::ReferenceRemainder;
using Testing::ReferenceShiftLeft;
using Testing::ReferenceShiftRight;
using Testing::s_grid;
using Testing::s_shiftCounts;

// Builds a vector with the given bit pattern in one lane and grid values in the others. Filler
// lane i takes s_grid[(seed + 3 * i + 1) % 8]; as 3 shares no factor with 8, the filler lanes of
// one vector differ from one another. For Int3 with position 0 and seed 0, lanes 1 and 2 get
// entries 4 and 7, that is -7 and 0x9E3779B9. A position of -1 matches no lane, so the whole
// vector is filler.
template <class V>
V VectorWith(int position, std::uint32_t lane, std::size_t seed) {
    using S = LaneType<V>;
    V v;
    for (int i = 0; i < LaneCount<V>; ++i) {
        const std::uint32_t bits = i == position ? lane : s_grid[(seed + 3 * static_cast<std::size_t>(i) + 1) % s_grid.size()];
        SetLaneAt(v, i, static_cast<S>(bits));
    }
    return v;
}

// Every grid pair in every lane position, the other lanes holding other grid
// values, so that each lane is checked against its own operands.
template <class V>
std::vector<Testing::LaneWiseOperands<V>> GridOperands() {
    using S = LaneType<V>;
    // Gives 64 pairs per lane position, so 128 operand sets for a two-lane type and 256 for a
    // four-lane type.
    std::vector<Testing::LaneWiseOperands<V>> operands;
    for (int position = 0; position < LaneCount<V>; ++position) {
        for (std::size_t i = 0; i < s_grid.size(); ++i) {
            for (std::size_t j = 0; j < s_grid.size(); ++j) {
                // The seed offset of 5 keeps the two fillers apart when i equals j: the tested
                // lane then holds equal values while the other lanes differ, so a comparison that
                // mixes up lanes shows. When i is j + 5 modulo 8 it is the reverse, with equal
                // fillers around an unequal pair. The last two entries repeat the pair as scalars
                // of the lane type.
                operands.push_back({VectorWith<V>(position, s_grid[i], i), VectorWith<V>(position, s_grid[j], j + 5),
                                    static_cast<S>(s_grid[i]), static_cast<S>(s_grid[j])});
            }
        }
    }
    return operands;
}

// Each operator against its reference in 64-bit arithmetic, reduced modulo
// 2^32 (comparisons: the 64-bit comparison as 1 or 0).
template <class V>
void ExpectEveryBinaryOperator() {
    using S = LaneType<V>;
    using Mask = VectorOf<bool, LaneCount<V>>;
    using Testing::MakeLaneWise;
    // The first lambda is generic, so the same entry can apply the operator to vectors and to
    // scalars; the second works out one lane from exact 64-bit values. For Int lanes, -2^31 + -1
    // is -2147483649 in the reference, and Low32 turns it into 0x7FFFFFFF, the wrapped result the
    // operator must give.
    const Testing::LaneWiseOperator<V, V> arithmetic[] = {
        MakeLaneWise<V>("+", [](auto a, auto b) { return a + b; }, [](S a, S b) { return Low32(Exact(a) + Exact(b)); }),
        MakeLaneWise<V>("-", [](auto a, auto b) { return a - b; }, [](S a, S b) { return Low32(Exact(a) - Exact(b)); }),
        MakeLaneWise<V>("*", [](auto a, auto b) { return a * b; }, [](S a, S b) { return Low32(ReferenceProduct(a, b)); }),
        MakeLaneWise<V>("/", [](auto a, auto b) { return a / b; }, [](S a, S b) { return Low32(ReferenceQuotient(a, b)); }),
        MakeLaneWise<V>("%", [](auto a, auto b) { return a % b; }, [](S a, S b) { return Low32(ReferenceRemainder(a, b)); }),
        MakeLaneWise<V>("&", [](auto a, auto b) { return a & b; }, [](S a, S b) { return Low32(Exact(a) & Exact(b)); }),
        MakeLaneWise<V>("|", [](auto a, auto b) { return a | b; }, [](S a, S b) { return Low32(Exact(a) | Exact(b)); }),
        MakeLaneWise<V>("^", [](auto a, auto b) { return a ^ b; }, [](S a, S b) { return Low32(Exact(a) ^ Exact(b)); }),
    };
    // These go into a separate table because their result is a Bool vector, not V. Exact carries
    // the lane's signedness into the comparison: the pattern 0xFFFFFFFF is below 1 for Int lanes,
    // but above it for UInt lanes.
    const Testing::LaneWiseOperator<V, Mask> comparisons[] = {
        MakeLaneWise<V>("<", [](auto a, auto b) { return a < b; }, [](S a, S b) { return Exact(a) < Exact(b) ? 1u : 0u; }),
        MakeLaneWise<V>("<=", [](auto a, auto b) { return a <= b; }, [](S a, S b) { return Exact(a) <= Exact(b) ? 1u : 0u; }),
        MakeLaneWise<V>(">", [](auto a, auto b) { return a > b; }, [](S a, S b) { return Exact(a) > Exact(b) ? 1u : 0u; }),
        MakeLaneWise<V>(">=", [](auto a, auto b) { return a >= b; }, [](S a, S b) { return Exact(a) >= Exact(b) ? 1u : 0u; }),
        MakeLaneWise<V>("==", [](auto a, auto b) { return a == b; }, [](S a, S b) { return Exact(a) == Exact(b) ? 1u : 0u; }),
        MakeLaneWise<V>("!=", [](auto a, auto b) { return a != b; }, [](S a, S b) { return Exact(a) != Exact(b) ? 1u : 0u; }),
    };
    const auto operands = GridOperands<V>();
    // Both tables add to one collector, so a failing operator does not hide the ones after it; the
    // report at the end must be empty.
    Testing::LaneMismatches mismatches;
    for (const auto& op : arithmetic) Testing::CheckLaneWise(mismatches, op, operands);
    for (const auto& op : comparisons) Testing::CheckLaneWise(mismatches, op, operands);
    EXPECT_EQ(mismatches.Report(), "");
}

// Quotient times divisor plus remainder gives back the dividend, modulo 2^32,
// zero divisors and -2^31 / -1 included.
template <class V>
void ExpectDivisionIdentity() {
    Testing::LaneMismatches mismatches;
    for (const std::uint32_t a : s_grid) {
        for (const std::uint32_t b : s_grid) {
            // The grid value also serves as the seed, so the fillers change with it. Lane 0 sets a
            // against a filler chosen by b, and lane 1 sets a filler chosen by a against b. With a
            // = 0x80000000 and b = 1, lane 0 of the divisor is s_grid[2], which gives -2^31 / -1
            // for Int lanes; with b = 0, lane 1 divides by zero.
            const V dividend = VectorWith<V>(0, a, a);
            const V divisor = VectorWith<V>(1, b, b);
            // For a zero divisor the quotient is 0 and the remainder is the dividend, so the sum
            // still gives the dividend. For -2^31 / -1 the quotient wraps to -2^31, its product
            // with -1 wraps to -2^31 again, and the remainder adds 0.
            mismatches.CheckLanes(LaneBits((dividend / divisor) * divisor + dividend % divisor), LaneBits(dividend),
                                  testing::PrintToString(dividend) + " by " + testing::PrintToString(divisor));
        }
    }
    EXPECT_EQ(mismatches.Report(), "");
}

// Checks the one-operand operators and both shifts on eight filler vectors. The expected lanes are
// computed first, from the untouched v, and the mutating operators then run on a copy.
template <class V>
void ExpectUnaryAndShifts() {
    using S = LaneType<V>;
    Testing::LaneMismatches mismatches;
    for (std::size_t seed = 0; seed < s_grid.size(); ++seed) {
        // Position -1 leaves no lane for the value 0 passed here. As seed runs over 0 to 7, each
        // lane passes through the whole grid.
        const V v = VectorWith<V>(-1, 0, seed);
        const std::string of = testing::PrintToString(v);
        LaneBitArray<V> negated{}, complemented{}, incremented{}, decremented{};
        for (int lane = 0; lane < LaneCount<V>; ++lane) {
            const S a = LaneAt(v, lane);
            // Negating in 64 bits avoids signed overflow: for -2^31 the exact result is 2^31,
            // which Low32 reduces to 0x80000000, the same pattern again. An unsigned 1 becomes
            // 0xFFFFFFFF in the same way.
            negated[static_cast<std::size_t>(lane)] = Low32(-Exact(a));
            complemented[static_cast<std::size_t>(lane)] = ~Testing::ScalarBits(a);
            incremented[static_cast<std::size_t>(lane)] = Low32(Exact(a) + 1);
            decremented[static_cast<std::size_t>(lane)] = Low32(Exact(a) - 1);
        }
        mismatches.CheckLanes(LaneBits(-v), negated, "-" + of);
        mismatches.CheckLanes(LaneBits(+v), LaneBits(v), "+" + of);
        mismatches.CheckLanes(LaneBits(~v), complemented, "~" + of);

        V w = v;
        // The postfix forms must return the old value, so the returned vector is compared with v
        // first and the changed w on the next line. Swapping the two checks would test w before
        // its increment.
        mismatches.CheckLanes(LaneBits(w++), LaneBits(v), of + "++");
        mismatches.CheckLanes(LaneBits(w), incremented, of + " after ++");
        // Starts again from v, as w already holds the incremented lanes.
        w = v;
        mismatches.CheckLanes(LaneBits(++w), incremented, "++" + of);
        w = v;
        mismatches.CheckLanes(LaneBits(w--), LaneBits(v), of + "--");
        mismatches.CheckLanes(LaneBits(w), decremented, of + " after --");
        w = v;
        mismatches.CheckLanes(LaneBits(--w), decremented, "--" + of);

        // Counts outside 0 to 31 are undefined for the built-in 32-bit shifts, so they show
        // whether the operator reduces them: 33 acts as 1, -1 as 31, and both 32 and -32 as 0.
        for (const int n : s_shiftCounts) {
            LaneBitArray<V> left{}, right{};
            for (int lane = 0; lane < LaneCount<V>; ++lane) {
                left[static_cast<std::size_t>(lane)] = Low32(ReferenceShiftLeft(LaneAt(v, lane), n));
                // A right shift of a negative lane rounds down, not toward zero: -7 >> 1 is -4,
                // where -7 / 2 would be -3. Unsigned lanes fill with zeros.
                right[static_cast<std::size_t>(lane)] = Low32(ReferenceShiftRight(LaneAt(v, lane), n));
            }
            mismatches.CheckLanes(LaneBits(v << n), left, of + " << " + std::to_string(n));
            mismatches.CheckLanes(LaneBits(v >> n), right, of + " >> " + std::to_string(n));
        }
    }
    EXPECT_EQ(mismatches.Report(), "");
}

template <class V>
class IntegerVectorLaneWise : public testing::Test {};
using IntegerVectorTypes = testing::Types<Int2, Int3, Int4, UInt2, UInt3, UInt4>;
// Must come before the typed tests below, which are instantiated once per listed type with
// TypeParam set to it.
TYPED_TEST_SUITE(IntegerVectorLaneWise, IntegerVectorTypes);

TYPED_TEST(IntegerVectorLaneWise, BinaryOperatorsMatchWideReferences) { ExpectEveryBinaryOperator<TypeParam>(); }
TYPED_TEST(IntegerVectorLaneWise, QuotientTimesDivisorPlusRemainderIsTheDividend) {
    ExpectDivisionIdentity<TypeParam>();
}
TYPED_TEST(IntegerVectorLaneWise, UnaryOperatorsAndShiftsWrap) { ExpectUnaryAndShifts<TypeParam>(); }

// Written-out results that do not depend on the reference helpers. Signed quotients truncate
// toward zero and the remainder takes the dividend's sign, so -7 by 2 gives -3 and -1.
TEST(IntegerVectorOperators, DivisionEdgeCases) {
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    EXPECT_THAT(Int4(7, -7, Min, 5) / Int4(2, 2, -1, 0), SameBits(Int4(3, -3, Min, 0)));
    EXPECT_THAT(Int4(7, -7, Min, 5) % Int4(2, 2, -1, 0), SameBits(Int4(1, -1, 0, 5)));
    EXPECT_THAT(UInt2(7, 5) / 0u, SameBits(UInt2(0, 0)));
    EXPECT_THAT(UInt2(7, 5) % 0u, SameBits(UInt2(7, 5)));
    EXPECT_THAT(UInt2(4294967295u, 10) / 3u, SameBits(UInt2(1431655765u, 3)));
}

TEST(IntegerVectorOperators, ShiftsTakeTheCountModulo32) {
    EXPECT_THAT(Int2(-8, 8) >> 1, SameBits(Int2(-4, 4)));
    EXPECT_THAT(Int2(-8, 8) >> 33, SameBits(Int2(-4, 4)));
    // A count of -1 becomes 31, which leaves copies of the sign bit: -1 for -8 and 0 for 8.
    EXPECT_THAT(Int2(-8, 8) >> -1, SameBits(Int2(-1, 0)));
    EXPECT_THAT(UInt2(0x80000000u, 8) >> 31, SameBits(UInt2(1, 0)));
    EXPECT_THAT(Int2(1, 3) << 32, SameBits(Int2(1, 3)));
}

TEST(IntegerVectorOperators, ComparisonsFollowTheLaneSign) {
    EXPECT_THAT(Int2(-1, 1) < 0, SameBits(Bool2(true, false)));
    EXPECT_THAT(UInt2(4294967295u, 1) < 2u, SameBits(Bool2(false, true)));
    // With the scalar on the left the operand order matters: 3 >= 4 is false in the last lane,
    // whereas swapped operands would make the first lane false instead.
    EXPECT_THAT(3 >= Int3(2, 3, 4), SameBits(Bool3(true, true, false)));
}

// The steps build on one another: (1, 2, 3) becomes (2, 3, 4), (4, 9, 16), (8, 18, 32) and finally
// (9, 19, 33).
TEST(IntegerVectorOperators, CompoundAssignmentIsTheOperator) {
    Int3 v(1, 2, 3);
    v += 1;
    v *= Int3(2, 3, 4);
    v <<= 1;
    v ^= 1;
    EXPECT_THAT(v, SameBits(Int3(9, 19, 33)));
    UInt2 u(10, 20);
    // 10 - 11 wraps to 4294967295 in the first lane, so the modulo that follows works on the large
    // unsigned value and gives 3.
    u -= 11u;
    u %= 7u;
    EXPECT_THAT(u, SameBits(UInt2(4294967295u % 7u, 2)));
}

// The == operator gives one Bool per lane, while Equals gives a single answer for the whole
// vector.
TEST(IntegerVectorEquality, EqualsComparesEveryLaneBoxedOrNot) {
    EXPECT_THAT(Int3(1, 2, 3) == Int3(1, 0, 3), SameBits(Bool3(true, false, true)));
    EXPECT_THAT(Int3(1, 2, 3) != Int3(1, 0, 3), SameBits(Bool3(false, true, false)));
    EXPECT_FALSE(Int3(1, 2, 3).Equals(Int3(1, 0, 3)));
    EXPECT_TRUE(Int2(1, 2).Equals(Core::Object::Box(Int2(1, 2))));
    // A box of another vector type throws instead of comparing unequal, even where the lane
    // patterns are the same; an empty Object throws a different exception.
    EXPECT_THROW(Int2(1, 2).Equals(Core::Object::Box(UInt2(1, 2))), Core::InvalidCastException);
    EXPECT_THROW(UInt4(1).Equals(Core::Object::Box(UInt3(1))), Core::InvalidCastException);
    EXPECT_THROW(Int2(1, 2).Equals(Core::Object()), Core::NullReferenceException);
}

TEST(IntegerVectorIndexer, ReadsAndWritesOneLane) {
    EXPECT_EQ(Int3(4, 5, 6)[2], 6);
    UInt2 u(1, 2);
    u[0] = 7;
    EXPECT_THAT(u, SameBits(UInt2(7, 2)));
    EXPECT_EQ(&u[1], &u.y);
    EXPECT_THROW(u[2], std::out_of_range);
    Int4 i(1, 2, 3, 4);
    EXPECT_THROW(i[4] = 0, std::out_of_range);
    EXPECT_THAT(i, SameBits(Int4(1, 2, 3, 4)));
}

}  // namespace
}  // namespace Vestrel::Mathematics
