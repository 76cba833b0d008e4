// The integer vectors' operators against 64-bit references reduced modulo
// 2^32, over an edge grid in every lane position and every operator form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::HasBits;
using Testing::SameBits;

// As 32-bit patterns: 0, +-1, +-7, INT_MIN (= 2^31), INT_MAX, 2^32 - 1 (= -1)
// and one ordinary large value.
constexpr std::array<std::uint32_t, 8> s_grid = {
    0u, 1u, 0xFFFFFFFFu, 7u, 0xFFFFFFF9u, 0x80000000u, 0x7FFFFFFFu, 0x9E3779B9u,
};

constexpr std::array<int, 10> s_shiftCounts = {0, 1, 7, 31, 32, 33, 63, -1, -31, -32};

// The exact value of a lane: signed for Int lanes, unsigned for UInt lanes.
template <class S>
std::int64_t Exact(S lane) {
    return static_cast<std::int64_t>(lane);
}

std::uint32_t Low32(std::int64_t value) { return static_cast<std::uint32_t>(value); }

// The 64-bit references. Division truncates toward zero; a zero divisor
// gives quotient 0 and remainder a.
template <class S>
std::int64_t ReferenceQuotient(S a, S b) {
    return b == 0 ? 0 : Exact(a) / Exact(b);
}
template <class S>
std::int64_t ReferenceRemainder(S a, S b) {
    return Exact(a) - ReferenceQuotient(a, b) * Exact(b);
}
template <class S>
std::int64_t ReferenceShiftRight(S a, int n) {
    const int count = ((n % 32) + 32) % 32;
    if constexpr (std::is_signed_v<S>) {
        // Floor division by 2^count: arithmetic shift.
        const std::int64_t power = std::int64_t{1} << count;
        const std::int64_t value = Exact(a);
        return value >= 0 ? value / power : -((-value + power - 1) / power);
    } else {
        return Exact(a) / (std::int64_t{1} << count);
    }
}
template <class S>
std::int64_t ReferenceShiftLeft(S a, int n) {
    const int count = ((n % 32) + 32) % 32;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << count) & 0xFFFFFFFFu);
}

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

std::uint32_t BitsOf(std::int32_t lane) { return static_cast<std::uint32_t>(lane); }
std::uint32_t BitsOf(std::uint32_t lane) { return lane; }
std::uint32_t BitsOf(bool lane) { return lane ? 1u : 0u; }

// vectorOp on vectors and on scalars must give, in every lane, the bits of
// reference(lane of a, lane of b); for every grid pair in every position.
template <class V, class VectorOp, class Reference>
void ExpectLaneWise(const char* name, VectorOp vectorOp, Reference reference) {
    using S = LaneType<V>;
    for (int position = 0; position < LaneCount<V>; ++position) {
        for (std::size_t i = 0; i < s_grid.size(); ++i) {
            for (std::size_t j = 0; j < s_grid.size(); ++j) {
                const V lhs = VectorWith<V>(position, s_grid[i], i);
                const V rhs = VectorWith<V>(position, s_grid[j], j + 5);
                const auto a = static_cast<S>(s_grid[i]);
                const auto b = static_cast<S>(s_grid[j]);
                const auto both = vectorOp(lhs, rhs);
                const auto vectorScalar = vectorOp(lhs, b);
                const auto scalarVector = vectorOp(a, rhs);
                for (int lane = 0; lane < LaneCount<V>; ++lane) {
                    SCOPED_TRACE(testing::Message() << TypeName<V>() << ' ' << name << " lane " << lane << " with "
                                                    << Exact(a) << ", " << Exact(b));
                    EXPECT_EQ(BitsOf(LaneAt(both, lane)), reference(LaneAt(lhs, lane), LaneAt(rhs, lane)));
                    EXPECT_EQ(BitsOf(LaneAt(vectorScalar, lane)), reference(LaneAt(lhs, lane), b));
                    EXPECT_EQ(BitsOf(LaneAt(scalarVector, lane)), reference(a, LaneAt(rhs, lane)));
                }
            }
        }
    }
}

template <class V>
void ExpectEveryBinaryOperator() {
    using S = LaneType<V>;
    const auto low = [](auto f) { return [f](S a, S b) { return Low32(f(Exact(a), Exact(b))); }; };
    const auto truth = [](auto f) { return [f](S a, S b) { return f(Exact(a), Exact(b)) ? 1u : 0u; }; };
    ExpectLaneWise<V>("+", [](auto a, auto b) { return a + b; }, low([](auto a, auto b) { return a + b; }));
    ExpectLaneWise<V>("-", [](auto a, auto b) { return a - b; }, low([](auto a, auto b) { return a - b; }));
    // The 64-bit product of two 32-bit magnitudes can pass 2^63: multiply
    // the two's complement patterns, which keeps the low 64 bits exact.
    ExpectLaneWise<V>("*", [](auto a, auto b) { return a * b; }, low([](std::int64_t a, std::int64_t b) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
    }));
    ExpectLaneWise<V>("/", [](auto a, auto b) { return a / b; }, [](S a, S b) { return Low32(ReferenceQuotient(a, b)); });
    ExpectLaneWise<V>("%", [](auto a, auto b) { return a % b; }, [](S a, S b) { return Low32(ReferenceRemainder(a, b)); });
    ExpectLaneWise<V>("&", [](auto a, auto b) { return a & b; }, low([](auto a, auto b) { return a & b; }));
    ExpectLaneWise<V>("|", [](auto a, auto b) { return a | b; }, low([](auto a, auto b) { return a | b; }));
    ExpectLaneWise<V>("^", [](auto a, auto b) { return a ^ b; }, low([](auto a, auto b) { return a ^ b; }));
    ExpectLaneWise<V>("<", [](auto a, auto b) { return a < b; }, truth([](auto a, auto b) { return a < b; }));
    ExpectLaneWise<V>("<=", [](auto a, auto b) { return a <= b; }, truth([](auto a, auto b) { return a <= b; }));
    ExpectLaneWise<V>(">", [](auto a, auto b) { return a > b; }, truth([](auto a, auto b) { return a > b; }));
    ExpectLaneWise<V>(">=", [](auto a, auto b) { return a >= b; }, truth([](auto a, auto b) { return a >= b; }));
    ExpectLaneWise<V>("==", [](auto a, auto b) { return a == b; }, truth([](auto a, auto b) { return a == b; }));
    ExpectLaneWise<V>("!=", [](auto a, auto b) { return a != b; }, truth([](auto a, auto b) { return a != b; }));
}

// Quotient times divisor plus remainder gives back the dividend, modulo 2^32,
// zero divisors and -2^31 / -1 included.
template <class V>
void ExpectDivisionIdentity() {
    for (const std::uint32_t a : s_grid) {
        for (const std::uint32_t b : s_grid) {
            const V dividend = VectorWith<V>(0, a, a);
            const V divisor = VectorWith<V>(1, b, b);
            EXPECT_THAT((dividend / divisor) * divisor + dividend % divisor, SameBits(dividend));
        }
    }
}

template <class V>
void ExpectUnaryAndShifts() {
    using S = LaneType<V>;
    for (std::size_t seed = 0; seed < s_grid.size(); ++seed) {
        V v = VectorWith<V>(-1, 0, seed);
        LaneBitArray<V> negated{}, complemented{}, incremented{}, decremented{};
        for (int lane = 0; lane < LaneCount<V>; ++lane) {
            const S a = LaneAt(v, lane);
            negated[static_cast<std::size_t>(lane)] = Low32(-Exact(a));
            complemented[static_cast<std::size_t>(lane)] = ~BitsOf(a);
            incremented[static_cast<std::size_t>(lane)] = Low32(Exact(a) + 1);
            decremented[static_cast<std::size_t>(lane)] = Low32(Exact(a) - 1);
        }
        EXPECT_THAT(-v, HasBits<V>(negated));
        EXPECT_THAT(+v, SameBits(v));
        EXPECT_THAT(~v, HasBits<V>(complemented));

        V w = v;
        EXPECT_THAT(w++, SameBits(v));
        EXPECT_THAT(w, HasBits<V>(incremented));
        w = v;
        EXPECT_THAT(++w, HasBits<V>(incremented));
        w = v;
        EXPECT_THAT(w--, SameBits(v));
        EXPECT_THAT(w, HasBits<V>(decremented));
        w = v;
        EXPECT_THAT(--w, HasBits<V>(decremented));

        for (const int n : s_shiftCounts) {
            SCOPED_TRACE(testing::Message() << "shift count " << n);
            LaneBitArray<V> left{}, right{};
            for (int lane = 0; lane < LaneCount<V>; ++lane) {
                left[static_cast<std::size_t>(lane)] = Low32(ReferenceShiftLeft(LaneAt(v, lane), n));
                right[static_cast<std::size_t>(lane)] = Low32(ReferenceShiftRight(LaneAt(v, lane), n));
            }
            EXPECT_THAT(v << n, HasBits<V>(left));
            EXPECT_THAT(v >> n, HasBits<V>(right));
        }
    }
}

template <class V>
class IntegerVectorLaneWise : public testing::Test {};
using IntegerVectorTypes = testing::Types<Int2, Int3, Int4, UInt2, UInt3, UInt4>;
TYPED_TEST_SUITE(IntegerVectorLaneWise, IntegerVectorTypes);

TYPED_TEST(IntegerVectorLaneWise, BinaryOperatorsMatchWideReferences) { ExpectEveryBinaryOperator<TypeParam>(); }
TYPED_TEST(IntegerVectorLaneWise, QuotientTimesDivisorPlusRemainderIsTheDividend) {
    ExpectDivisionIdentity<TypeParam>();
}
TYPED_TEST(IntegerVectorLaneWise, UnaryOperatorsAndShiftsWrap) { ExpectUnaryAndShifts<TypeParam>(); }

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
    EXPECT_THAT(Int2(-8, 8) >> -1, SameBits(Int2(-1, 0)));
    EXPECT_THAT(UInt2(0x80000000u, 8) >> 31, SameBits(UInt2(1, 0)));
    EXPECT_THAT(Int2(1, 3) << 32, SameBits(Int2(1, 3)));
}

TEST(IntegerVectorOperators, ComparisonsFollowTheLaneSign) {
    EXPECT_THAT(Int2(-1, 1) < 0, SameBits(Bool2(true, false)));
    EXPECT_THAT(UInt2(4294967295u, 1) < 2u, SameBits(Bool2(false, true)));
    EXPECT_THAT(3 >= Int3(2, 3, 4), SameBits(Bool3(true, true, false)));
}

TEST(IntegerVectorOperators, CompoundAssignmentIsTheOperator) {
    Int3 v(1, 2, 3);
    v += 1;
    v *= Int3(2, 3, 4);
    v <<= 1;
    v ^= 1;
    EXPECT_THAT(v, SameBits(Int3(9, 19, 33)));
    UInt2 u(10, 20);
    u -= 11u;
    u %= 7u;
    EXPECT_THAT(u, SameBits(UInt2(4294967295u % 7u, 2)));
}

TEST(IntegerVectorEquality, EqualsComparesEveryLaneBoxedOrNot) {
    EXPECT_THAT(Int3(1, 2, 3) == Int3(1, 0, 3), SameBits(Bool3(true, false, true)));
    EXPECT_THAT(Int3(1, 2, 3) != Int3(1, 0, 3), SameBits(Bool3(false, true, false)));
    EXPECT_FALSE(Int3(1, 2, 3).Equals(Int3(1, 0, 3)));
    EXPECT_TRUE(Int2(1, 2).Equals(Core::Object::Box(Int2(1, 2))));
    EXPECT_THROW(Int2(1, 2).Equals(Core::Object::Box(UInt2(1, 2))), Core::InvalidCastException);
    EXPECT_THROW(UInt4(1).Equals(Core::Object::Box(UInt3(1))), Core::InvalidCastException);
    EXPECT_THROW(Int2(1, 2).Equals(Core::Object()), Core::NullReferenceException);
}

TEST(IntegerVectorIndexer, ReadsAndWritesOneLane) {
    EXPECT_EQ(Int3(4, 5, 6)[2], 6);
    UInt2 u(1, 2);
    u[0] = 7;
    EXPECT_THAT(u, SameBits(UInt2(7, 2)));
    EXPECT_THROW(u[2], std::out_of_range);
    Int4 i(1, 2, 3, 4);
    EXPECT_THROW(i[4] = 0, std::out_of_range);
    EXPECT_THAT(i, SameBits(Int4(1, 2, 3, 4)));
}

}  // namespace
}  // namespace Vestrel::Mathematics
