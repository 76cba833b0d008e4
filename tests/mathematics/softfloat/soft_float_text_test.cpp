// SoftFloat text: the text of the float with the same bits, in the given or
// the current culture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/format_provider.h"
#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics {
namespace {

// Compares the produced text with literal strings, first in the invariant culture and then with a
// provider whose separator and NaN symbol differ. The default format keeps seven significant
// digits, so pi's float prints as 3.141593 and 2^24 switches to an exponent.
TEST(SoftFloatText, InvariantGeneralFormat) {
    struct Case {
        std::uint32_t raw;
        const char* expected;
    };
    const Case cases[] = {
        {0x3EAAAAABu, "0.3333333"},
        {0x40490FDBu, "3.141593"},
        {0x4B800000u, "1.677722E+07"},
        {0xFFC00000u, "NaN"},
        {0x7FC00001u, "NaN"},
        {0x7F800000u, "Infinity"},
        {0xFF800000u, "-Infinity"},
        {0xBF800000u, "-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(SoftFloat::FromRaw(c.raw).ToStringInv(), c.expected) << std::hex << c.raw;
}

TEST(SoftFloatText, FormatAndCulture) {
    Core::FormatProvider comma;
    comma.DecimalSeparator = ",";
    comma.NaNSymbol = "n/a";
    const SoftFloat third = SoftFloat::FromRaw(0x3EAAAAABu);

    // "R" gives nine digits, enough to read the same float back.
    EXPECT_EQ(third.ToString("R", Core::FormatProvider::Invariant()), "0.333333343");
    EXPECT_EQ(third.ToString(comma), "0,3333333");
    EXPECT_EQ(SoftFloat::NaN().ToString(comma), "n/a");
    EXPECT_EQ(SoftFloat(3).ToString("F2", comma), "3,00");
    {
        // Makes comma the current culture until the block ends; ToStringInv must ignore it.
        const Core::CurrentFormatProviderScope scope(comma);
        EXPECT_EQ(third.ToString(), "0,3333333");
        EXPECT_EQ(third.ToString("F3"), "0,333");
        EXPECT_EQ(third.ToStringInv(), "0.3333333");
    }
    // The scope has ended, so the previous culture's point must be back.
    EXPECT_EQ(third.ToString(), "0.3333333");
    EXPECT_THROW((void)third.ToString("Q"), Core::FormatException);
}

}  // namespace
}  // namespace Vestrel::Mathematics
