/*
 * Pins the exact text the float, int32 and uint32 formatters give for hand-picked values, format
 * strings and cultures. Table tests send rows of value, format and expected text through a loop
 * that formats each with an explicit provider. A culture with unusual symbols is shared by the
 * tests that need separators and signs to come from the provider, and one of them installs it as
 * the current culture instead of passing it. The closing tests cover which format strings are
 * refused or accepted.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"

namespace Vestrel::Core {
namespace {

// Reaches values that a decimal literal cannot name, such as a NaN with a chosen bit pattern.
float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

struct FloatCase {
    float value;
    const char* format;
    const char* expected;
};

// A failure prints the value's bits, because -0.0 and 0.0 compare equal and close floats can print
// alike in decimal. EXPECT lets the remaining rows run.
void ExpectFloatTexts(const std::vector<FloatCase>& cases, const FormatProvider& provider) {
    for (const FloatCase& c : cases) {
        EXPECT_EQ(FormatSingle(c.value, c.format, provider), c.expected)
            << "value bits 0x" << std::hex << std::bit_cast<std::uint32_t>(c.value) << " format \"" << c.format
            << "\"";
    }
}

TEST(FormatSingle, KnownGeneralTexts) {
    ExpectFloatTexts({{FromBits(0x3EAAAAABu), "", "0.3333333"},
                      {3.14159274f, "", "3.141593"},
                      {16777216.0f, "", "1.677722E+07"},
                      {FromBits(0x7FC00000u), "", "NaN"},
                      {std::numeric_limits<float>::infinity(), "", "Infinity"},
                      {-std::numeric_limits<float>::infinity(), "", "-Infinity"}},
                     FormatProvider::Invariant());
}

// Fixed or scientific is decided by the decimal exponent after rounding. 0.0001f is stored as
// about 9.9999997E-05 but rounds to 1.000000E-04 in seven digits, so it stays fixed. At the upper
// end the exponent is compared with the precision: 123.456 has exponent 2, so G2 is scientific and
// G3 is not. Trailing zeros are dropped: 1/3 under G20 shows 19 digits because the twentieth
// rounds to 0.
TEST(FormatSingle, GeneralLayout) {
    ExpectFloatTexts({{0.0f, "", "0"},
                      {1.0f, "G", "1"},
                      {0.5f, "g", "0.5"},
                      {-2.5f, "", "-2.5"},
                      {1234567.0f, "", "1234567"},
                      {9999999.0f, "", "9999999"},
                      {10000000.0f, "", "1E+07"},
                      {12345678.0f, "", "1.234568E+07"},
                      {99999.99609375f, "", "100000"},   // 99999.99609375: rounding carries into a new digit
                      {999999.94f, "", "999999.9"},
                      {0.0001f, "", "0.0001"},      // exponent -4: still fixed-point
                      {0.00012345f, "", "0.00012345"},
                      {0.00001f, "", "1E-05"},      // exponent -5: scientific
                      {-0.000012345f, "", "-1.2345E-05"},
                      {1e-45f, "", "1.401298E-45"},
                      {std::numeric_limits<float>::max(), "", "3.402823E+38"},
                      {1e20f, "g", "1e+20"},
                      {0.1f, "G9", "0.100000001"},
                      {123.456f, "G2", "1.2E+02"},
                      {123.456f, "G3", "123"},
                      {123.456f, "G0", "123.456"},  // G0 is the default 7 digits
                      {100.0f, "G1", "1E+02"},
                      {1.0f / 3.0f, "G20", "0.3333333432674407959"}},
                     FormatProvider::Invariant());
}

// R keeps the seven-digit text if it reads back to the same float, else it uses nine digits. In
// seven digits 16777216 would read as 16777220, so nine are used, and exponent 7 is then too small
// for scientific layout. The smallest subnormal already reads back from seven.
TEST(FormatSingle, RoundTripChoosesSevenOrNineDigits) {
    ExpectFloatTexts({{0.1f, "R", "0.1"},
                      {FromBits(0x3EAAAAABu), "R", "0.333333343"},
                      {16777216.0f, "R", "16777216"},
                      {16777218.0f, "R", "16777218"},
                      {3.14159274f, "r", "3.14159274"},
                      {std::numeric_limits<float>::max(), "R", "3.40282347E+38"},
                      {1e-45f, "r", "1.401298e-45"},
                      {1e-5f, "R", "1E-05"},
                      {0.0f, "R", "0"},
                      {0.1f, "R3", "0.1"}},  // the precision is ignored
                     FormatProvider::Invariant());
}

TEST(FormatSingle, FixedNumberScientificPercentLayouts) {
    ExpectFloatTexts({{1234.5f, "F", "1234.50"},
                      {1234.5f, "F0", "1235"},
                      {-1234.5f, "f3", "-1234.500"},
                      {0.001f, "F2", "0.00"},
                      {0.005f, "F2", "0.00"},  // 0.005f is 0.00499999989
                      {0.0050001f, "F2", "0.01"},
                      {0.0996f, "F1", "0.1"},
                      {999.996f, "F2", "1000.00"},
                      {0.1f, "F10", "0.1000000015"},  // exact binary digits beyond the 7th
                      {16777216.0f, "F1", "16777216.0"},
                      {1234567.25f, "N", "1,234,567.25"},
                      {-1234.5f, "N0", "-1,235"},
                      {999.0f, "N1", "999.0"},
                      {1000.0f, "n", "1,000.00"},
                      {0.5f, "N", "0.50"},
                      {1234.5f, "E", "1.234500E+003"},
                      {1234.5f, "e2", "1.23e+003"},
                      {1234.5f, "E0", "1E+003"},
                      {-0.00012f, "E3", "-1.200E-004"},
                      {9.9999f, "E2", "1.00E+001"},
                      {0.0f, "E", "0.000000E+000"},
                      {std::numeric_limits<float>::max(), "E", "3.402823E+038"},
                      {1e-45f, "E2", "1.40E-045"},
                      {0.125f, "P", "12.50 %"},
                      {0.125f, "P1", "12.5 %"},
                      {-0.5f, "p0", "-50 %"},
                      {12.345f, "P", "1,234.50 %"},
                      {0.0f, "P", "0.00 %"}},
                     FormatProvider::Invariant());
}

// Digits are rounded once from the exact binary value, half away from zero.
TEST(FormatSingle, ExactTiesRoundHalfAwayFromZero) {
    // Half-to-even rounding would give 0.12 for 0.125 and 2 for 2.5. Under P0 the tie appears only
    // after scaling: 0.125 becomes 12.5, then 13. The 2.675f row catches a double rounding: cut to
    // seven digits first it would be 2.675, and then 2.68.
    ExpectFloatTexts({{0.125f, "F2", "0.13"},
                      {-0.125f, "F2", "-0.13"},
                      {0.375f, "F2", "0.38"},
                      {0.5f, "F0", "1"},
                      {1.5f, "F0", "2"},
                      {2.5f, "F0", "3"},
                      {-2.5f, "F0", "-3"},
                      {1.25f, "E1", "1.3E+000"},
                      {0.125f, "G2", "0.13"},
                      {1234567.5f, "", "1234568"},
                      {0.125f, "P0", "13 %"},
                      {1234.5f, "N0", "1,235"},
                      // Not ties: the exact value lies just below or above the midpoint.
                      {2.675f, "F2", "2.67"},   // 2.67499995...
                      {1.005f, "F2", "1.00"},   // 1.00499999...
                      {0.015f, "F2", "0.01"},   // 0.0149999997
                      {0.035f, "F2", "0.04"}},  // 0.0350000001
                     FormatProvider::Invariant());
}

// The sign must come from the sign bit, since -0.0f < 0 is false. It also survives when rounding
// leaves only zeros, as for -0.004 under N2.
TEST(FormatSingle, NegativeZeroKeepsItsSign) {
    ExpectFloatTexts({{-0.0f, "", "-0"},
                      {-0.0f, "R", "-0"},
                      {-0.0f, "F2", "-0.00"},
                      {-0.0f, "E1", "-0.0E+000"},
                      {-0.0f, "N", "-0.00"},
                      {-0.0f, "P0", "-0 %"},
                      {-0.001f, "F2", "-0.00"},
                      {-0.004f, "N2", "-0.00"},
                      {-1e-45f, "G", "-1.401298E-45"},
                      {0.0f, "", "0"}},
                     FormatProvider::Invariant());
}

TEST(FormatSingle, NaNAndInfinitiesUseTheProviderSymbolsUnderEveryFormat) {
    FormatProvider culture;
    culture.NaNSymbol = "n/a";
    culture.PositiveInfinitySymbol = "+inf";
    culture.NegativeInfinitySymbol = "-inf";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN loses its sign and payload, and no letter or precision here alters the three symbols.
    // Negative infinity is a symbol of its own, not a sign put before the positive one.
    for (const char* format : {"", "G", "R", "F2", "E", "N", "P", "g3"}) {
        EXPECT_EQ(FormatSingle(nan, format, culture), "n/a") << format;
        EXPECT_EQ(FormatSingle(-nan, format, culture), "n/a") << format;
        EXPECT_EQ(FormatSingle(FromBits(0x7F800001u), format, culture), "n/a") << format;  // signalling pattern
        EXPECT_EQ(FormatSingle(inf, format, culture), "+inf") << format;
        EXPECT_EQ(FormatSingle(-inf, format, culture), "-inf") << format;
    }
}

// Decimal and group separators are swapped against the invariant ones, so a hard-coded one shows
// up, and the multi-byte sign exposes code that assumes one character. The plus of an exponent is
// not set here and is still expected as "+".
FormatProvider GermanLikeCulture() {
    FormatProvider culture;
    culture.NegativeSign = "\u2212";  // minus sign, three bytes of UTF-8
    culture.DecimalSeparator = ",";
    culture.GroupSeparator = ".";
    culture.PercentSymbol = "%";
    culture.NaNSymbol = "NeuN";
    culture.PositiveInfinitySymbol = "\u221E";
    culture.NegativeInfinitySymbol = "\u2212\u221E";
    return culture;
}

TEST(FormatSingle, NonInvariantCulture) {
    ExpectFloatTexts({{1234567.25f, "N", "1.234.567,25"},
                      {-1234.5f, "", "\u22121234,5"},
                      {0.5f, "F3", "0,500"},
                      {1.5e-7f, "", "1,5E\u221207"},  // the exponent's sign is the negative sign too
                      {16777216.0f, "", "1,677722E+07"},
                      {-0.125f, "P1", "\u221212,5 %"},
                      {1234.5f, "E2", "1,23E+003"},
                      {-0.0f, "", "\u22120"},
                      {std::numeric_limits<float>::quiet_NaN(), "", "NeuN"},
                      {std::numeric_limits<float>::infinity(), "F", "\u221E"},
                      {-std::numeric_limits<float>::infinity(), "", "\u2212\u221E"}},
                     GermanLikeCulture());
}

TEST(FormatSingle, CurrentCultureIsUsedWhenNoneIsGiven) {
    // Must be a named object: a temporary would be destroyed at the semicolon, before the calls
    // that depend on it.
    const CurrentFormatProviderScope scope(GermanLikeCulture());
    EXPECT_EQ(FormatSingle(0.5f), "0,5");
    EXPECT_EQ(FormatSingle(-1234.5f, "N1"), "\u22121.234,5");
    EXPECT_EQ(FormatInt32(-5), "\u22125");
    EXPECT_EQ(FormatUInt32(1234567u, "N0"), "1.234.567");
}

// A 64-bit value lets one row type hold both -2147483648 and 4294967295; each table's loop casts
// it back.
struct IntCase {
    std::int64_t value;  // an int32 or uint32 value
    const char* format;
    const char* expected;
};

TEST(FormatInt32, Layouts) {
    // X prints the two's complement bits, so -1 has no minus sign. D gives a minimum digit count
    // without the sign: -7 under d3 is -007, and 123 under D2 stays whole. 1234567 has exponent 6,
    // so G3 is scientific and G7 is not. The lowest int32 needs care because its magnitude,
    // 2147483648, does not fit in int32.
    const std::vector<IntCase> cases = {
        {0, "", "0"},
        {-5, "", "-5"},
        {std::numeric_limits<std::int32_t>::min(), "", "-2147483648"},
        {std::numeric_limits<std::int32_t>::max(), "G", "2147483647"},
        {5, "D3", "005"},
        {-7, "d3", "-007"},
        {123, "D2", "123"},
        {0, "D0", "0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {std::numeric_limits<std::int32_t>::min(), "x", "80000000"},
        {1234567, "G3", "1.23E+06"},
        {1234567, "g3", "1.23e+06"},
        {1235000, "G3", "1.24E+06"},  // exact tie, away from zero
        {-1235000, "G3", "-1.24E+06"},
        {1234567, "G7", "1234567"},
        {1234567, "G10", "1234567"},
        {1234567, "G0", "1234567"},
        {999999, "G2", "1E+06"},
        {1234, "F", "1234.00"},
        {-1234, "F0", "-1234"},
        {1234567, "N", "1,234,567.00"},
        {-1234567, "N0", "-1,234,567"},
        {std::numeric_limits<std::int32_t>::min(), "N0", "-2,147,483,648"},
        {1234, "E", "1.234000E+003"},
        {-1235, "E2", "-1.24E+003"},
        {0, "E1", "0.0E+000"},
        {std::numeric_limits<std::int32_t>::min(), "e3", "-2.147e+009"},
        {12, "P", "1,200.00 %"},
        {-1, "P0", "-100 %"},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(FormatInt32(static_cast<std::int32_t>(c.value), c.format, FormatProvider::Invariant()), c.expected)
            << c.value << " \"" << c.format << "\"";
    }
}

TEST(FormatUInt32, Layouts) {
    // Rows above 2147483647 would come out negative if the value passed through int32. G4 takes
    // 4.294967295 to 4.295, and D12 pads ten digits with two zeros.
    const std::vector<IntCase> cases = {
        {0, "", "0"},
        {4294967295, "", "4294967295"},
        {4294967295, "X", "FFFFFFFF"},
        {4294967295, "N0", "4,294,967,295"},
        {4294967295, "G4", "4.295E+09"},
        {4294967295, "E", "4.294967E+009"},
        {2147483648, "D12", "002147483648"},
        {3054, "x", "bee"},
        {1, "P1", "100.0 %"},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(FormatUInt32(static_cast<std::uint32_t>(c.value), c.format, FormatProvider::Invariant()),
                  c.expected)
            << c.value << " \"" << c.format << "\"";
    }
}

// Padding zeros go between the culture's sign and the digits, and hexadecimal output has no sign
// to replace.
TEST(FormatInt32, NonInvariantCulture) {
    const FormatProvider culture = GermanLikeCulture();
    EXPECT_EQ(FormatInt32(-1234567, "N", culture), "\u22121.234.567,00");
    EXPECT_EQ(FormatInt32(-7, "D3", culture), "\u2212007");
    EXPECT_EQ(FormatInt32(-1, "X", culture), "FFFFFFFF");
    EXPECT_EQ(FormatInt32(5, "E1", culture), "5,0E+000");
    EXPECT_EQ(FormatUInt32(3u, "P0", culture), "300 %");
}

// Each bad format string is rejected by every formatter that does not take it.
TEST(NumberText, RejectsUnsupportedFormatStrings) {
    // These mix letters no formatter takes, missing letters, stray spaces and signs, three or more
    // precision digits, custom patterns, and non-ASCII bytes in place of the letter or a digit.
    // Surrounding spaces are not trimmed.
    const char* const badForAll[] = {"Q",  "C",   "C2",   "Z9", " G",   "G ",  "F-1", "F2x", "F100", "D1234",
                                     "1",  "%",   "0.00", "#",  "F+2",  "E1.5", "GG",  "X 2", "\xC3\x89",
                                     "G\xD9\xA3", "R99 "};
    for (const char* format : badForAll) {
        EXPECT_THROW(FormatSingle(1.5f, format, FormatProvider::Invariant()), FormatException) << format;
        EXPECT_THROW(FormatInt32(15, format, FormatProvider::Invariant()), FormatException) << format;
        EXPECT_THROW(FormatUInt32(15u, format, FormatProvider::Invariant()), FormatException) << format;
    }
    // D and X are for integers only. NaN must throw too, so the format has to be checked before a
    // special value returns its symbol.
    for (const char* format : {"D", "d2", "X", "x8"}) {
        EXPECT_THROW(FormatSingle(1.5f, format, FormatProvider::Invariant()), FormatException) << format;
        EXPECT_THROW(FormatSingle(std::numeric_limits<float>::quiet_NaN(), format, FormatProvider::Invariant()),
                     FormatException)
            << format;
    }
    for (const char* format : {"R", "r", "R2"}) {
        EXPECT_THROW(FormatInt32(15, format, FormatProvider::Invariant()), FormatException) << format;
        EXPECT_THROW(FormatUInt32(15u, format, FormatProvider::Invariant()), FormatException) << format;
    }
}

TEST(NumberText, FormatErrorMessageNamesTheFormatAndTheType) {
    try {
        FormatSingle(1.0f, "D2", FormatProvider::Invariant());
        // Without this, a call that throws nothing would pass the test, because the checks sit in
        // the catch block.
        FAIL() << "expected a FormatException";
    } catch (const FormatException& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"D2\""), std::string::npos) << message;
        EXPECT_NE(message.find("float"), std::string::npos) << message;
    }
    try {
        FormatInt32(1, "F2x", FormatProvider::Invariant());
        FAIL() << "expected a FormatException";
    } catch (const FormatException& error) {
        EXPECT_NE(std::string(error.what()).find("\"F2x\""), std::string::npos) << error.what();
    }
}

TEST(NumberText, AcceptsEveryLetterInBothCasesWithZeroToTwoPrecisionDigits) {
    // Only the absence of an exception is checked, not the text. "00" shows that a leading zero is
    // allowed, and "99" asks for the longest precision accepted.
    for (const std::string letters : {"GRFENP", "grfenp"}) {
        for (const char letter : letters) {
            for (const std::string precision : {"", "0", "7", "00", "99"}) {
                const std::string format = std::string(1, letter) + precision;
                EXPECT_NO_THROW(FormatSingle(-1.5f, format, FormatProvider::Invariant())) << format;
            }
        }
    }
    for (const std::string letters : {"DXGFNEP", "dxgfnep"}) {
        for (const char letter : letters) {
            for (const std::string precision : {"", "0", "7", "00", "99"}) {
                const std::string format = std::string(1, letter) + precision;
                // The extreme integers meet 99 digits here, and P also scales them by 100, past 32
                // bits.
                EXPECT_NO_THROW(FormatInt32(std::numeric_limits<std::int32_t>::min(), format,
                                            FormatProvider::Invariant()))
                    << format;
                EXPECT_NO_THROW(FormatUInt32(4294967295u, format, FormatProvider::Invariant())) << format;
            }
        }
    }
}

}  // namespace
}  // namespace Vestrel::Core
