// The worked examples of the Int and UInt matrices' operators: arithmetic,
// division and remainder, bitwise operators, comparisons and shifts. The
// typed tests of every element of every form are in int_ and
// uint_matrix_operators_test.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/integer_matrix_test_support.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::SameBits;

// The two ends of the int range are where wrapping shows: adding 1 to s_intMax gives s_intMin, and
// s_intMin is its own negation.
constexpr std::int32_t s_intMin = INT32_MIN;
constexpr std::int32_t s_intMax = INT32_MAX;

// Four scalars fill a matrix row by row, while two Int2 arguments are its columns, so a has the
// columns (1, 3) and (2, 4). The first expected column is therefore (1 * 5, 3 * 7) = (5, 21); a
// matrix product would put 1 * 5 + 2 * 7 = 19 in the first element.
TEST(IntegerMatrixArithmetic, StarIsElementWiseAndTheScalarKeepsItsSide) {
    const Int2x2 a(1, 2, 3, 4);
    const Int2x2 b(5, 6, 7, 8);
    EXPECT_THAT(a * b, SameBits(Int2x2(Int2(5, 21), Int2(12, 32))));
    // Subtraction does not commute, so the pair of lines fails if the scalar form swaps its
    // operands: 1 - 10 is -9, but 10 - 1 is 9.
    EXPECT_THAT(a - 10, SameBits(Int2x2(Int2(-9, -7), Int2(-8, -6))));
    EXPECT_THAT(10 - a, SameBits(Int2x2(Int2(9, 7), Int2(8, 6))));
    EXPECT_THAT(a * 3, SameBits(3 * a));
    EXPECT_THAT(a + 3, SameBits(3 + a));
}

TEST(IntegerMatrixArithmetic, OneOperandOperatorsOfTheWorkedExampleAndItsUIntTwin) {
    const Int2x2 m(Int2(s_intMax, s_intMin), Int2(0, -1));
    Int2x2 v = m;
    EXPECT_THAT(++v, SameBits(Int2x2(Int2(s_intMin, s_intMin + 1), Int2(1, 0))));
    // The prefix operators change v itself, so it is reset from m before the next one.
    v = m;
    EXPECT_THAT(--v, SameBits(Int2x2(Int2(s_intMax - 1, s_intMax), Int2(-1, -2))));
    // -s_intMax is s_intMin + 1, and -s_intMin wraps back to s_intMin because +2^31 has no int
    // value.
    EXPECT_THAT(-m, SameBits(Int2x2(Int2(s_intMin + 1, s_intMin), Int2(0, 1))));
    EXPECT_THAT(~m, SameBits(Int2x2(Int2(s_intMin, s_intMax), Int2(-1, 0))));
    EXPECT_THAT(+m, SameBits(m));

    // u holds the same bit patterns as m, and each expected UInt matrix below has the bits of its
    // Int counterpart above: these operators do not depend on signedness.
    const UInt2x2 u(UInt2(0x7FFFFFFFu, 0x80000000u), UInt2(0u, 0xFFFFFFFFu));
    UInt2x2 w = u;
    EXPECT_THAT(++w, SameBits(UInt2x2(UInt2(0x80000000u, 0x80000001u), UInt2(1u, 0u))));
    w = u;
    EXPECT_THAT(--w, SameBits(UInt2x2(UInt2(0x7FFFFFFEu, 0x7FFFFFFFu), UInt2(0xFFFFFFFFu, 0xFFFFFFFEu))));
    EXPECT_THAT(-u, SameBits(UInt2x2(UInt2(0x80000001u, 0x80000000u), UInt2(0u, 1u))));
    EXPECT_THAT(~u, SameBits(UInt2x2(UInt2(0x80000000u, 0x7FFFFFFFu), UInt2(0xFFFFFFFFu, 0u))));
}

TEST(IntegerMatrixArithmetic, ProductsKeepTheLow32Bits) {
    EXPECT_THAT(Int2x2(65536) * Int2x2(65536), SameBits(Int2x2::zero));
    EXPECT_THAT(Int2x2(s_intMax) * 2, SameBits(Int2x2(-2)));
    EXPECT_THAT(UInt2x2(0x7FFFFFFFu) * 2u, SameBits(UInt2x2(0xFFFFFFFEu)));
    EXPECT_THAT(Int2x2(-1) * -1, SameBits(Int2x2(1)));
    EXPECT_THAT(UInt2x2(0xFFFFFFFFu) * 0xFFFFFFFFu, SameBits(UInt2x2(1u)));
    EXPECT_THAT(Int2x2(s_intMin) * -1, SameBits(Int2x2(s_intMin)));

    const Int3x3 m(1, -2, s_intMin, s_intMax, 0, 7, -7, 5, 9);
    EXPECT_THAT(m * -1, SameBits(-m));
    EXPECT_THAT(m - m, SameBits(Int3x3::zero));
    EXPECT_THAT(0 - m, SameBits(-m));
    // The conversion keeps the bits, so negative elements become large uints; multiplying by
    // 0xFFFFFFFF is then multiplying by -1 modulo 2^32, which equals negation.
    const UInt3x3 u(m);
    EXPECT_THAT(u * 0xFFFFFFFFu, SameBits(-u));
    EXPECT_THAT(u * 0u, SameBits(UInt3x3::zero));
}

// Quotients truncate toward zero and a remainder takes the dividend's sign: -7 / 2 is -3 with
// remainder -1. Two cases that plain C++ int division leaves undefined have fixed results here:
// s_intMin / -1 wraps to s_intMin with remainder 0, and 5 / 0 is 0 with remainder 5. Quotient *
// divisor + remainder still gives back the dividend in each element.
TEST(IntegerMatrixDivision, WorkedQuotientsAndRemainders) {
    const Int2x2 m(Int2(7, -7), Int2(s_intMin, 5));
    const Int2x2 d(Int2(2, 2), Int2(-1, 0));
    EXPECT_THAT(m / d, SameBits(Int2x2(Int2(3, -3), Int2(s_intMin, 0))));
    EXPECT_THAT(m % d, SameBits(Int2x2(Int2(1, -1), Int2(0, 5))));

    // The same bits divide differently as uint: -7 becomes 4294967289, and half of it is
    // 0x7FFFFFFC with remainder 1. The divisor -1 becomes 0xFFFFFFFF, larger than 0x80000000, so
    // that quotient is 0 and the dividend is left as the remainder.
    const UInt2x2 u(m);
    const UInt2x2 ud(d);
    EXPECT_THAT(u / ud, SameBits(UInt2x2(UInt2(3u, 0x7FFFFFFCu), UInt2(0u, 0u))));
    EXPECT_THAT(u % ud, SameBits(UInt2x2(UInt2(1u, 1u), UInt2(0x80000000u, 5u))));
}

TEST(IntegerMatrixDivision, ScalarDividendDividesByEveryElement) {
    const Int2x2 m(Int2(3, 0), Int2(-7, 100));
    // The scalar is divided by each element: 100 / -7 is -14, leaving 100 - 98 = 2, and the zero
    // element gives quotient 0 and remainder 100.
    EXPECT_THAT(100 / m, SameBits(Int2x2(Int2(33, 0), Int2(-14, 1))));
    EXPECT_THAT(100 % m, SameBits(Int2x2(Int2(1, 100), Int2(2, 0))));
    const UInt2x2 u(m);
    EXPECT_THAT(100u / u, SameBits(UInt2x2(UInt2(33u, 0u), UInt2(0u, 1u))));
    EXPECT_THAT(100u % u, SameBits(UInt2x2(UInt2(1u, 100u), UInt2(100u, 0u))));
    EXPECT_THAT(m / 10, SameBits(Int2x2(Int2(0, 0), Int2(0, 10))));
    EXPECT_THAT(10 / m, SameBits(Int2x2(Int2(3, 0), Int2(-1, 0))));
}

// A scalar divisor meets every element, so dividing by 0 gives the zero matrix and the remainder
// returns the dividend unchanged, in int and uint alike.
TEST(IntegerMatrixDivision, ZeroAndMinusOneDivisors) {
    const Int2x2 m(Int2(5, -5), Int2(s_intMin, s_intMax));
    EXPECT_THAT(m / 0, SameBits(Int2x2::zero));
    EXPECT_THAT(m % 0, SameBits(m));
    EXPECT_THAT(UInt2x2(m) / 0u, SameBits(UInt2x2::zero));
    EXPECT_THAT(UInt2x2(m) % 0u, SameBits(UInt2x2(m)));
    EXPECT_THAT(m / -1, SameBits(Int2x2(Int2(-5, 5), Int2(s_intMin, s_intMin + 1))));
    EXPECT_THAT(m % -1, SameBits(Int2x2::zero));
    EXPECT_THAT(1 / Int2x2(Int2(1, -1), Int2(0, 2)), SameBits(Int2x2(Int2(1, -1), Int2(0, 0))));
    // One zero element of the divisor touches that element alone.
    EXPECT_THAT(Int2x2(9) / Int2x2(Int2(3, 0), Int2(2, -9)), SameBits(Int2x2(Int2(3, 0), Int2(4, -1))));
    EXPECT_THAT(Int2x2(9) % Int2x2(Int2(3, 0), Int2(2, -9)), SameBits(Int2x2(Int2(0, 9), Int2(1, 0))));
}

// A scalar operand applies to every element, so -1 acts as a mask of all ones: it is neutral for
// &, absorbing for |, and complements under ^.
TEST(IntegerMatrixBitwise, AllOnesZeroAndSelf) {
    const Int3x2 m(1, -2, s_intMin, s_intMax, 0, 0x12345678);
    EXPECT_THAT(m & -1, SameBits(m));
    EXPECT_THAT(-1 & m, SameBits(m));
    EXPECT_THAT(m | 0, SameBits(m));
    EXPECT_THAT(m | -1, SameBits(Int3x2(-1)));
    EXPECT_THAT(m ^ -1, SameBits(~m));
    EXPECT_THAT(m ^ m, SameBits(Int3x2::zero));
    EXPECT_THAT(m & 0, SameBits(Int3x2::zero));
    const UInt3x2 u(m);
    EXPECT_THAT(u ^ 0xFFFFFFFFu, SameBits(~u));
}

// The Bool2x2 arguments run row by row like those of m, so each flag stands in the place of the
// element it judges. The element equal to 3 separates < from <=.
TEST(IntegerMatrixComparison, WorkedExampleAgainstThree) {
    const Int2x2 m(1, 5, 3, 7);
    EXPECT_THAT(m < 3, SameBits(Bool2x2(true, false, false, false)));
    EXPECT_THAT(3 < m, SameBits(Bool2x2(false, true, false, true)));
    EXPECT_THAT(m <= 3, SameBits(Bool2x2(true, false, true, false)));
    EXPECT_THAT(m == 3, SameBits(Bool2x2(false, false, true, false)));
    EXPECT_THAT(m != 3, SameBits(Bool2x2(true, true, false, true)));
}

TEST(IntegerMatrixComparison, SignednessDecidesTheOrderingOnly) {
    // The patterns 0x80000000 and 0x7FFFFFFF change order with the type: as int the first is the
    // smallest value, as uint it is the larger of the two.
    EXPECT_THAT(Int2x2(s_intMin) < Int2x2(s_intMax), SameBits(Bool2x2(true)));
    EXPECT_THAT(UInt2x2(0x80000000u) < UInt2x2(0x7FFFFFFFu), SameBits(Bool2x2(false)));
    EXPECT_THAT(UInt2x2(0x80000000u) > UInt2x2(0x7FFFFFFFu), SameBits(Bool2x2(true)));
    EXPECT_THAT(Int2x2(-1) < 0, SameBits(Bool2x2(true)));
    EXPECT_THAT(UInt2x2(0xFFFFFFFFu) > 0u, SameBits(Bool2x2(true)));
    const UInt3x4 u(Int3x4(1, -1, 0, s_intMin, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_THAT(u < 0u, SameBits(Bool3x4(false)));
    EXPECT_THAT(u >= 0u, SameBits(Bool3x4(true)));
}

TEST(IntegerMatrixComparison, OneDifferentElementIsOneFalseElement) {
    const Int4x4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    Int4x4 b = a;
    // c1.z is column 1, row 2, the element holding 10; the same place is cleared in the expected
    // mask.
    b.c1.z = 99;
    Bool4x4 expected(true);
    expected.c1.z = 0;
    EXPECT_THAT(a == b, SameBits(expected));
}

TEST(IntegerMatrixShift, CountsAreTakenModulo32) {
    const Int2x2 m(Int2(1, -7), Int2(s_intMin, 0x40000000));
    // The count is reduced to 0..31, negative ones included: -32 gives 0, -1 gives 31, and -33
    // gives 31. The << n after each EXPECT_THAT only adds the count to the failure message.
    for (const int n : {0, 32, 64, -32}) {
        EXPECT_THAT(m << n, SameBits(m)) << n;
        EXPECT_THAT(m >> n, SameBits(m)) << n;
    }
    EXPECT_THAT(m << 33, SameBits(m << 1));
    EXPECT_THAT(m >> -1, SameBits(m >> 31));
    EXPECT_THAT(m << -33, SameBits(m << 31));
}

TEST(IntegerMatrixShift, WorkedLeftAndRightShifts) {
    // Only bit 0 survives a left shift by 31, so the odd values 1, 3 and -7 all become s_intMin,
    // and 0x40000000 becomes 0.
    EXPECT_THAT(Int2x2(Int2(1, 3), Int2(0x40000000, -7)) << 31, SameBits(Int2x2(Int2(s_intMin, s_intMin), Int2(0, s_intMin))));
    EXPECT_THAT(Int2x2(0x40000000) << 1, SameBits(Int2x2(s_intMin)));
    EXPECT_THAT(Int2x2(-7) << 1, SameBits(Int2x2(-14)));
    // An int right shift copies the sign bit, so it rounds down: -7 >> 1 is -4, where -7 / 2 is
    // -3. A uint shift brings in zeros, which turns the same bits, 0xFFFFFFF9, into 0x7FFFFFFC.
    EXPECT_THAT(Int2x2(Int2(-1, s_intMin), Int2(1, -7)) >> 31, SameBits(Int2x2(Int2(-1, -1), Int2(0, -1))));
    EXPECT_THAT(Int2x2(-7) >> 1, SameBits(Int2x2(-4)));
    EXPECT_THAT(UInt2x2(UInt2(0xFFFFFFFFu, 0x80000000u), UInt2(1u, 0u)) >> 31, SameBits(UInt2x2(UInt2(1u, 1u), UInt2(0u, 0u))));
    EXPECT_THAT(UInt2x2(0xFFFFFFF9u) >> 1, SameBits(UInt2x2(0x7FFFFFFCu)));
}

TEST(IntegerMatrixOperators, CompoundAssignmentsAreTheOperatorAndAStore) {
    // Each step works on the stored result of the one before, so the order matters. The first
    // element goes 1, 2, 4, 3, 6.
    Int2x3 m(1, 2, 3, 4, 5, 6);
    m += 1;
    m *= Int2x3(2);
    m -= 1;
    m <<= 1;
    EXPECT_THAT(m, SameBits(Int2x3(6, 10, 14, 18, 22, 26)));
    // The six elements become 3, 5, 7, 9, 11, 13, then 3, 0, 2, 4, 1, 3 after % 5, then 1, 0, 1,
    // 2, 0, 1 after the shift. Setting bit 3 and masking with 12 leaves 8 everywhere, and ^ 1
    // makes it 9.
    m /= 2;
    m %= 5;
    m >>= 1;
    m |= 8;
    m &= 12;
    m ^= 1;
    EXPECT_THAT(m, SameBits(Int2x3(9)));
}

}  // namespace
}  // namespace Vestrel::Mathematics
