// The text forms: the type's pattern filled with each lane's text, in the
// current culture or under a format and a culture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/format_provider.h"
#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::F;
using Testing::Raw;

// Pins the exact strings that ToString yields for float, int, uint and bool vectors. Culture
// arrives by two routes: the call without arguments reads the provider installed by a
// CurrentFormatProviderScope, so that scope has to outlive the expectations, while the
// two-argument call is handed its provider. The culture built here differs from the invariant one
// in separators, negative sign and NaN text, so a lane that ignored it would fail the comparison.
Core::FormatProvider CommaCulture() {
    Core::FormatProvider culture;
    culture.DecimalSeparator = ",";
    culture.GroupSeparator = ".";
    culture.NegativeSign = "~";
    culture.NaNSymbol = "NeN";
    return culture;
}

TEST(VectorText, PatternsAndLaneTexts) {
    const Core::CurrentFormatProviderScope invariant(Core::FormatProvider::Invariant());
    EXPECT_EQ(Float2(SoftFloat::One(), Raw(0x3F000000u)).ToString(), "Float2(1f, 0.5f)");
    // 0x80000000 sets only the sign bit, giving negative zero, whose sign must survive. The f
    // suffix belongs to the pattern, so it follows even NaN.
    EXPECT_EQ(Float3(F(-1), Raw(0x80000000u), SoftFloat::NaN()).ToString(), "Float3(-1f, -0f, NaNf)");
    EXPECT_EQ(Float4(F(1), F(2), SoftFloat::PositiveInfinity(), Raw(0x3EAAAAABu)).ToString(),
              "Float4(1f, 2f, Infinityf, 0.3333333f)");
    EXPECT_EQ(Int2(-5, 7).ToString(), "Int2(-5, 7)");
    // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit int
    // literal.
    EXPECT_EQ(Int3(1, 2, -2147483647 - 1).ToString(), "Int3(1, 2, -2147483648)");
    EXPECT_EQ(Int4(1, 2, 3, 4).ToString(), "Int4(1, 2, 3, 4)");
    EXPECT_EQ(UInt2(0, 1).ToString(), "UInt2(0, 1)");
    EXPECT_EQ(UInt3(4294967295u, 0, 1).ToString(), "UInt3(4294967295, 0, 1)");
    EXPECT_EQ(UInt4(1, 2, 3, 4).ToString(), "UInt4(1, 2, 3, 4)");
    EXPECT_EQ(Bool2(true, false).ToString(), "Bool2(True, False)");
    EXPECT_EQ(Bool3(false, false, true).ToString(), "Bool3(False, False, True)");
    EXPECT_EQ(Bool4(true, false, true, true).ToString(), "Bool4(True, False, True, True)");
}

TEST(VectorText, DefaultTextUsesTheCurrentCulture) {
    const Core::CurrentFormatProviderScope comma(CommaCulture());
    EXPECT_EQ(Float2(Raw(0x3FC00000u), F(-2)).ToString(), "Float2(1,5f, ~2f)");
    EXPECT_EQ(Int2(-5, 7).ToString(), "Int2(~5, 7)");
    EXPECT_EQ(Bool2(false, true).ToString(), "Bool2(False, True)");
}

TEST(VectorText, FormatAndCultureApplyToEveryLane) {
    const Core::FormatProvider& invariant = Core::FormatProvider::Invariant();
    // D3 pads the digits alone, so -7 becomes -007 with the sign outside the count.
    EXPECT_EQ(Int2(5, -7).ToString("D3", invariant), "Int2(005, -007)");
    EXPECT_EQ(UInt2(255, 4096).ToString("X4", invariant), "UInt2(00FF, 1000)");
    EXPECT_EQ(Float2(Raw(0x3FC00000u), F(1234)).ToString("F2", invariant), "Float2(1.50f, 1234.00f)");
    // The commas between lanes come from the pattern; only those inside a number are the
    // culture's, as in -1234 giving ~1.234,0.
    EXPECT_EQ(Float3(Raw(0x3FC00000u), F(-1234), SoftFloat::NaN()).ToString("N1", CommaCulture()),
              "Float3(1,5f, ~1.234,0f, NeNf)");
    EXPECT_EQ(Int4(1000, -1, 0, 2).ToString("N0", CommaCulture()), "Int4(1.000, ~1, 0, 2)");
}

TEST(VectorText, RejectedFormatGivesNoText) {
    const Core::FormatProvider& invariant = Core::FormatProvider::Invariant();
    EXPECT_THROW((void)Int3(1, 2, 3).ToString("Q", invariant), Core::FormatException);
    // R is refused for integer lanes, and D below for float lanes.
    EXPECT_THROW((void)UInt2(1, 2).ToString("R", invariant), Core::FormatException);
    EXPECT_THROW((void)Float4(F(1)).ToString("D2", invariant), Core::FormatException);
}

}  // namespace
}  // namespace Vestrel::Mathematics
