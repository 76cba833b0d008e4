// SoftFloat +, -, *, / and unary minus on their edge cases, and the special
// values (zeros, infinities, NaNs) of each operator as a full cross table.
#include "mathematics/softfloat/soft_float.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Raw;

// The operators work in constant expressions, special cases included.
static_assert((SoftFloat::One() + SoftFloat::One()).RawValue() == 0x40000000u);
// The quotient is cut off, not rounded to nearest, which would give 0x3EAAAAAB.
static_assert((SoftFloat(1) / SoftFloat(3)).RawValue() == 0x3EAAAAAAu);
// Zero times infinity yields RawNaN, the same pattern the tables below call CN.
static_assert((SoftFloat::Zero() * SoftFloat::PositiveInfinity()).RawValue() == SoftFloat::RawNaN);
static_assert((SoftFloat::Epsilon() - SoftFloat::Epsilon()).RawValue() == 0u);

enum class Op { Add, Subtract, Multiply, Divide };

// Takes and returns raw bits, so that +0 and -0 count as different and a NaN can be compared with
// an expected NaN.
std::uint32_t Apply(Op op, std::uint32_t a, std::uint32_t b) {
    switch (op) {
        case Op::Add: return (Raw(a) + Raw(b)).RawValue();
        case Op::Subtract: return (Raw(a) - Raw(b)).RawValue();
        case Op::Multiply: return (Raw(a) * Raw(b)).RawValue();
        case Op::Divide: return (Raw(a) / Raw(b)).RawValue();
    }
    // Reached only by a value outside the four enumerators, as each case returns.
    return 0;
}

const char* Name(Op op) {
    switch (op) {
        case Op::Add: return "+";
        case Op::Subtract: return "-";
        case Op::Multiply: return "*";
        case Op::Divide: return "/";
    }
    return "?";
}

// Operands and result are raw bit patterns, not numeric values.
struct Case {
    Op op;
    std::uint32_t a, b;
    std::uint32_t expected;
};

// Walks a half-open range, so tables of different lengths share one loop. A failed row does not
// stop the rest.
void ExpectCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        EXPECT_EQ(Apply(c->op, c->a, c->b), c->expected)
            << std::hex << "0x" << c->a << " " << Name(c->op) << " 0x" << c->b;
    }
}

TEST(SoftFloatAddition, EdgeCases) {
    // Rounding shows in the low bits. 0.1 + 0.2 has the exact significand 0x999999.C, which is cut
    // to 0x999999, and 1 + 3 * 2^-24 lies one and a half steps above 1 but moves by one. The pair
    // 1 - 2^-25 and 1 - 2^-26 marks how small an operand can be and still change 1.
    const Case cases[] = {
        {Op::Add, 0x3F800000u, 0x40000000u, 0x40400000u},      // 1 + 2 = 3
        {Op::Add, 0x3DCCCCCDu, 0x3E4CCCCDu, 0x3E999999u},      // 0.1 + 0.2
        {Op::Add, 0x4B800000u, 0x3F800000u, 0x4B800000u},      // 2^24 + 1
        {Op::Subtract, 0x4B800000u, 0x3F800000u, 0x4B7FFFFFu}, // 2^24 - 1
        {Op::Add, 0x3F800000u, 0x33800000u, 0x3F800000u},      // 1 + 2^-24
        {Op::Add, 0x3F800000u, 0x34400000u, 0x3F800001u},      // 1 + 3 * 2^-24
        {Op::Add, 0x3F800000u, 0xB3000000u, 0x3F7FFFFFu},      // 1 - 2^-25: the floored guard bits
        {Op::Add, 0x3F800000u, 0xB2800000u, 0x3F800000u},      // 1 - 2^-26: too small to matter
        {Op::Add, 0x3FC00000u, 0xBFC00000u, 0x00000000u},      // 1.5 + -1.5 = +0
        {Op::Add, 0xBFC00000u, 0x3FC00000u, 0x00000000u},
        {Op::Add, 0x80000000u, 0x80000000u, 0x00000000u},      // -0 + -0 = +0
        {Op::Add, 0x7F7FFFFFu, 0x7F7FFFFFu, 0x7F800000u},      // MaxValue + MaxValue
        {Op::Add, 0xFF7FFFFFu, 0xFF7FFFFFu, 0xFF800000u},
        {Op::Add, 0x00000001u, 0x00000001u, 0x00000002u},      // subnormals add exactly
        {Op::Add, 0x007FFFFFu, 0x00000001u, 0x00800000u},      // into the normal range
        {Op::Add, 0x00800000u, 0x80000001u, 0x007FFFFFu},      // and back below it
        {Op::Subtract, 0x3F800000u, 0xFFC00000u, 0x7FC00000u}, // 1 - NaN flips the NaN's sign
        {Op::Add, 0x7FC00001u, 0x7FC00001u, 0x7FC00001u},
        {Op::Add, 0x7FC00001u, 0xFFC00000u, 0xFFC00000u},
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

TEST(SoftFloatMultiplication, EdgeCases) {
    // Normal products are rounded down, not towards zero. 0.1 * 3 has the exact significand
    // 0x999999.C: the positive product drops the fraction, while the negative one grows in
    // magnitude to 0x99999A. Results that fall below the smallest subnormal become a zero that
    // keeps the sign, so the smallest negative subnormal * 0.5 is -0.
    const Case cases[] = {
        {Op::Multiply, 0x3EAAAAABu, 0x40400000u, 0x3F800000u}, // (1/3) * 3 = 1
        {Op::Multiply, 0x3DCCCCCDu, 0x40400000u, 0x3E999999u}, // 0.1 * 3
        {Op::Multiply, 0xBDCCCCCDu, 0x40400000u, 0xBE99999Au}, // -0.1 * 3: the floored product
        {Op::Multiply, 0x40400000u, 0xBDCCCCCDu, 0xBE99999Au},
        {Op::Multiply, 0x00800000u, 0x3F000000u, 0x00400000u}, // 2^-126 * 0.5
        {Op::Multiply, 0x00000001u, 0x3F000000u, 0x00000000u}, // the smallest subnormal * 0.5
        {Op::Multiply, 0x80000001u, 0x3F000000u, 0x80000000u},
        {Op::Multiply, 0x00000001u, 0x4B000000u, 0x00800000u}, // subnormal operand, normal result
        {Op::Multiply, 0x7F7FFFFFu, 0x40000000u, 0x7F800000u}, // MaxValue * 2
        {Op::Multiply, 0x7F7FFFFFu, 0xC0000000u, 0xFF800000u},
        {Op::Multiply, 0xFF800000u, 0xC0000000u, 0x7F800000u}, // -inf * -2
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

TEST(SoftFloatDivision, EdgeCases) {
    // Quotients are cut towards zero for both signs: 1 / 3 and -1 / 3 differ only in the sign bit,
    // unlike the products above. 1 / 10 therefore ends in CC, one step below the 0x3DCCCCCD used
    // for 0.1 in the other tables. The subnormal divided by itself must give exactly 1, so
    // subnormal operands may not be treated as zero.
    const Case cases[] = {
        {Op::Divide, 0x3F800000u, 0x40400000u, 0x3EAAAAAAu}, // 1 / 3
        {Op::Divide, 0xBF800000u, 0x40400000u, 0xBEAAAAAAu}, // -1 / 3
        {Op::Divide, 0x40000000u, 0x40400000u, 0x3F2AAAAAu}, // 2 / 3
        {Op::Divide, 0x3F800000u, 0x41200000u, 0x3DCCCCCCu}, // 1 / 10
        {Op::Divide, 0x3F800000u, 0x00000000u, 0x7F800000u}, // 1 / 0
        {Op::Divide, 0xBF800000u, 0x00000000u, 0xFF800000u}, // -1 / +0
        {Op::Divide, 0x00000000u, 0x00000000u, 0xFFC00000u}, // 0 / 0
        {Op::Divide, 0x7F800000u, 0x40000000u, 0x7F800000u}, // +inf / 2
        {Op::Divide, 0x7F800000u, 0x80000000u, 0xFF800000u}, // +inf / -0
        {Op::Divide, 0x7F800000u, 0x7F800000u, 0xFFC00000u}, // +inf / +inf
        {Op::Divide, 0x40A00000u, 0xFF800000u, 0x80000000u}, // 5 / -inf
        {Op::Divide, 0x7F7FFFFFu, 0x3F000000u, 0x7F800000u}, // MaxValue / 0.5 overflows
        {Op::Divide, 0x00000001u, 0x40000000u, 0x00000000u}, // underflow to the signed zero
        {Op::Divide, 0x80000001u, 0x40000000u, 0x80000000u},
        {Op::Divide, 0x00000001u, 0x00000001u, 0x3F800000u}, // two subnormals
        {Op::Divide, 0x3F800000u, 0x00000001u, 0x7F800000u}, // 1 / 2^-149 overflows
    };
    ExpectCases(std::begin(cases), std::end(cases));
}

TEST(SoftFloatNegation, FlipsOnlyTheSignBit) {
    // Pairs of input and expected bits. Negation cannot be replaced by subtracting from zero,
    // since 0 - 0 is +0 where the first row needs -0. A NaN changes sign too and keeps its
    // payload.
    const std::array<std::array<std::uint32_t, 2>, 5> cases = {{
        {0x00000000u, 0x80000000u},
        {0x80000000u, 0x00000000u},
        {0xFFC00000u, 0x7FC00000u},
        {0x7FC00001u, 0xFFC00001u},
        {0x3F800000u, 0xBF800000u},
    }};
    for (const auto& [input, expected] : cases) EXPECT_EQ((-Raw(input)).RawValue(), expected) << std::hex << input;
}

// The special values of each operator against each other and against two
// ordinary numbers. Rows are the left operand, columns the right operand.
constexpr std::uint32_t Z = 0x00000000u;    // +0
constexpr std::uint32_t NZ = 0x80000000u;   // -0
constexpr std::uint32_t PI = 0x7F800000u;   // +inf
constexpr std::uint32_t NI = 0xFF800000u;   // -inf
// The low payload bit distinguishes this NaN from the canonical one, so the tables show whether an
// operand's NaN was passed on or replaced.
constexpr std::uint32_t PN = 0x7FC00001u;   // a positive NaN with a payload
constexpr std::uint32_t CN = 0xFFC00000u;   // the canonical NaN
constexpr std::uint32_t TWO = 0x40000000u;  // 2
constexpr std::uint32_t M3 = 0xC0400000u;   // -3
// The order fixes the meaning of each table row and column. A change here needs the same change in
// all three tables, and a new entry also needs larger dimensions in CrossTable.
constexpr std::array<std::uint32_t, 8> Operands = {Z, NZ, PI, NI, PN, CN, TWO, M3};
using CrossTable = std::array<std::array<std::uint32_t, 8>, 8>;

void ExpectCrossTable(Op op, const CrossTable& table) {
    for (std::size_t row = 0; row < Operands.size(); ++row) {
        for (std::size_t column = 0; column < Operands.size(); ++column) {
            // The row index picks the left operand and the column index the right one. This
            // matters for division, and for multiplication where a NaN is involved.
            EXPECT_EQ(Apply(op, Operands[row], Operands[column]), table[row][column])
                << std::hex << "0x" << Operands[row] << " " << Name(op) << " 0x" << Operands[column];
        }
    }
}

// Zeros of either sign sum to +0, and opposite infinities give CN. PN survives next to a finite
// number or itself, but turns into CN next to an infinity or CN. The table is symmetric, so the
// side a NaN stands on does not matter.
TEST(SoftFloatSpecialValues, Addition) {
    //                    +0   -0   +inf -inf PN   CN   2    -3
    const CrossTable table = {{
        /* +0   */ {{Z,   Z,   PI,  NI,  PN,  CN,  TWO, M3}},
        /* -0   */ {{Z,   Z,   PI,  NI,  PN,  CN,  TWO, M3}},
        /* +inf */ {{PI,  PI,  PI,  CN,  CN,  CN,  PI,  PI}},
        /* -inf */ {{NI,  NI,  CN,  NI,  CN,  CN,  NI,  NI}},
        /* PN   */ {{PN,  PN,  CN,  CN,  PN,  CN,  PN,  PN}},
        /* CN   */ {{CN,  CN,  CN,  CN,  CN,  CN,  CN,  CN}},
        /* 2    */ {{TWO, TWO, PI,  NI,  PN,  CN,  0x40800000u, 0xBF800000u}},
        /* -3   */ {{M3,  M3,  PI,  NI,  PN,  CN,  0xBF800000u, 0xC0C00000u}},
    }};
    ExpectCrossTable(Op::Add, table);
}

// The sign of a zero or infinity follows from both operands, so -0 * -3 is +0. A NaN on the left
// is returned as it is, even against an infinity. On the right, PN is passed on only by 2 and -3;
// zeros and infinities turn it into CN. Hence PN * 0 is PN but 0 * PN is CN.
TEST(SoftFloatSpecialValues, Multiplication) {
    //                    +0   -0   +inf -inf PN   CN   2    -3
    const CrossTable table = {{
        /* +0   */ {{Z,   NZ,  CN,  CN,  CN,  CN,  Z,   NZ}},
        /* -0   */ {{NZ,  Z,   CN,  CN,  CN,  CN,  NZ,  Z}},
        /* +inf */ {{CN,  CN,  PI,  NI,  CN,  CN,  PI,  NI}},
        /* -inf */ {{CN,  CN,  NI,  PI,  CN,  CN,  NI,  PI}},
        /* PN   */ {{PN,  PN,  PN,  PN,  PN,  PN,  PN,  PN}},
        /* CN   */ {{CN,  CN,  CN,  CN,  CN,  CN,  CN,  CN}},
        /* 2    */ {{Z,   NZ,  PI,  NI,  PN,  CN,  0x40800000u, 0xC0C00000u}},
        /* -3   */ {{NZ,  Z,   NI,  PI,  PN,  CN,  0xC0C00000u, 0x41100000u}},
    }};
    ExpectCrossTable(Op::Multiply, table);
}

// A NaN on either side gives CN, so payloads are lost here, unlike in the other two tables. 0 / 0
// and inf / inf also give CN. A nonzero finite number over a zero is an infinity, and over an
// infinity a zero, both signed by the two operands.
TEST(SoftFloatSpecialValues, Division) {
    //                    +0   -0   +inf -inf PN   CN   2    -3
    const CrossTable table = {{
        /* +0   */ {{CN,  CN,  Z,   NZ,  CN,  CN,  Z,   NZ}},
        /* -0   */ {{CN,  CN,  NZ,  Z,   CN,  CN,  NZ,  Z}},
        /* +inf */ {{PI,  NI,  CN,  CN,  CN,  CN,  PI,  NI}},
        /* -inf */ {{NI,  PI,  CN,  CN,  CN,  CN,  NI,  PI}},
        /* PN   */ {{CN,  CN,  CN,  CN,  CN,  CN,  CN,  CN}},
        /* CN   */ {{CN,  CN,  CN,  CN,  CN,  CN,  CN,  CN}},
        /* 2    */ {{PI,  NI,  Z,   NZ,  CN,  CN,  0x3F800000u, 0xBF2AAAAAu}},
        /* -3   */ {{NI,  PI,  NZ,  Z,   CN,  CN,  0xBFC00000u, 0x3F800000u}},
    }};
    ExpectCrossTable(Op::Divide, table);
}

// The rule covers NaN operands as well: 1 - 0xFFC00000 equals 1 + 0x7FC00000, which returns
// 0x7FC00000.
TEST(SoftFloatSpecialValues, SubtractionIsAdditionOfTheFlippedOperand) {
    Testing::RandomBits random(0x5EED0004u);
    for (const std::uint32_t a : Operands) {
        for (const std::uint32_t b : Operands) {
            EXPECT_EQ(Apply(Op::Subtract, a, b), Apply(Op::Add, a, b ^ 0x80000000u)) << std::hex << a << " " << b;
        }
    }
    for (int i = 0; i < 10000; ++i) {
        // Raw 32-bit words are not limited to ordinary numbers; they can also be NaNs, infinities
        // or subnormals.
        const std::uint32_t a = random.Next32(), b = random.Next32();
        // ASSERT ends the test at the first mismatch, so a broken operator does not print
        // thousands of failures.
        ASSERT_EQ(Apply(Op::Subtract, a, b), Apply(Op::Add, a, b ^ 0x80000000u)) << std::hex << a << " " << b;
    }
}

// + is commutative bit for bit; * is too except for which NaN comes back.
TEST(SoftFloatSpecialValues, AdditionAndMultiplicationCommute) {
    Testing::RandomBits random(0x5EED0005u);
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t a = random.Next32();
        // b starts with the sign and exponent of a. The mask then lets the sign, the mantissa and
        // four exponent bits change, so the exponent fields differ by an even amount of at most
        // 30. For a = 1, with field 127, b has a field from 97 to 127. Independent exponents would
        // mostly lie so far apart that the smaller operand is lost in the sum.
        const std::uint32_t b = (a & 0xFF800000u) ^ (random.Next32() & 0x8F7FFFFFu);  // close exponents
        ASSERT_EQ(Apply(Op::Add, a, b), Apply(Op::Add, b, a)) << std::hex << a << " " << b;
        // Addition is checked with NaNs included, but a product can depend on the side the NaN is
        // on, so such pairs are left out here.
        if (!Raw(a).IsNaN() && !Raw(b).IsNaN()) {
            ASSERT_EQ(Apply(Op::Multiply, a, b), Apply(Op::Multiply, b, a)) << std::hex << a << " " << b;
        }
    }
}

}  // namespace
}  // namespace Vestrel::Mathematics
