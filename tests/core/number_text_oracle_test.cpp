// Number text checked against the C library on many values: std::to_chars
// rounds the exact value correctly (ties to even), std::from_chars reads text
// back, and printf writes integers. Only exact ties, which this formatter
// rounds away from zero, are adjusted for.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace Vestrel::Core {
namespace {

const FormatProvider& Invariant() { return FormatProvider::Invariant(); }

std::string ToChars(double value, std::chars_format format, int precision) {
    std::array<char, 512> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    return std::string(text.data(), result.ptr);
}

// `exact` rounded to `precision` digits after the point in `format` (fixed or
// scientific), ties away from zero. `exact` must hold the number exactly, so
// its full expansion shows whether the cut falls on an exact tie; then the
// value is nudged one double step away from zero and the C library's correct
// rounding does the rest.
std::string RoundedHalfAwayFromZero(double exact, std::chars_format format, int precision) {
    const std::string full = ToChars(exact, format, format == std::chars_format::fixed ? 200 : 150);
    const std::size_t firstDigit = full[0] == '-' ? 1 : 0;
    const std::size_t cut = format == std::chars_format::fixed ? full.find('.') + 1 + static_cast<std::size_t>(precision)
                                                               : firstDigit + 2 + static_cast<std::size_t>(precision);
    const std::size_t end = std::min(full.find('e'), full.size());
    bool tie = cut < end && full[cut] == '5';
    for (std::size_t i = cut + 1; tie && i < end; ++i) tie = full[i] == '0';
    const double rounded = tie ? std::nextafter(exact, std::copysign(HUGE_VAL, exact)) : exact;
    return ToChars(rounded, format, precision);
}

// "1.50e+07" -> "1.50E+007": the scientific layout with three exponent digits.
std::string WithThreeDigitExponent(const std::string& scientific, char letter = 'E') {
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(e + 2);
    while (digits.size() < 3) digits.insert(0, 1, '0');
    return scientific.substr(0, e) + letter + scientific[e + 1] + digits;
}

// Inserts "," between groups of three integer digits.
std::string Grouped(const std::string& fixed) {
    const std::size_t start = fixed[0] == '-' ? 1 : 0;
    const std::size_t end = std::min(fixed.find('.'), fixed.size());
    std::string text = fixed;
    for (std::size_t position = end; position > start + 3; position -= 3) text.insert(position - 3, 1, ',');
    return text;
}

// "F2" from 'F' and 2.
std::string FormatOf(char letter, int precision) {
    std::string format(1, letter);
    format += std::to_string(precision);
    return format;
}

double ReadDouble(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<float> SampleFloats() {
    std::vector<float> values;
    std::mt19937 random(20240611u);
    // Any finite bit pattern: every exponent, subnormals included.
    while (values.size() < 40000) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) values.push_back(value);
    }
    // Dyadic fractions n / 2^k with small k: exact ties at the last shown digit
    // are frequent among them.
    for (int i = 0; i < 20000; ++i) {
        const auto numerator = static_cast<std::int32_t>(random() % 2000001u) - 1000000;
        values.push_back(std::ldexp(static_cast<float>(numerator), -static_cast<int>(random() % 12u)));
    }
    for (const float edge : {0.0f, -0.0f, 1.0f, -1.0f, std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min()}) {
        values.push_back(edge);
    }
    return values;
}

class FormatSingleOracle : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_values = new std::vector<float>(SampleFloats()); }
    static void TearDownTestSuite() { delete s_values; }
    static const std::vector<float>& Values() { return *s_values; }

private:
    static inline std::vector<float>* s_values = nullptr;
};

std::string Describe(float value) {
    std::array<char, 8> hex{};
    const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), std::bit_cast<std::uint32_t>(value), 16).ptr;
    return "bits 0x" + std::string(hex.data(), end) + " (" + ToChars(value, std::chars_format::general, 9) + ")";
}

TEST_F(FormatSingleOracle, FixedAndNumberMatchTheExactValueRounded) {
    int precision = 0;
    for (const float value : Values()) {
        precision = (precision + 1) % 10;
        const std::string fixed = RoundedHalfAwayFromZero(value, std::chars_format::fixed, precision);
        ASSERT_EQ(FormatSingle(value, FormatOf('F', precision), Invariant()), fixed) << Describe(value);
        ASSERT_EQ(FormatSingle(value, FormatOf('N', precision), Invariant()), Grouped(fixed)) << Describe(value);
    }
}

TEST_F(FormatSingleOracle, ScientificMatchesTheExactValueRounded) {
    int precision = 0;
    for (const float value : Values()) {
        precision = (precision + 1) % 10;
        const std::string expected =
            WithThreeDigitExponent(RoundedHalfAwayFromZero(value, std::chars_format::scientific, precision));
        ASSERT_EQ(FormatSingle(value, FormatOf('E', precision), Invariant()), expected) << Describe(value);
    }
}

TEST_F(FormatSingleOracle, PercentIsTheHundredfoldValueRounded) {
    for (const float value : Values()) {
        // A float times 100 fits exactly in a double's 53 bits.
        const double hundredfold = static_cast<double>(value) * 100.0;
        const std::string expected = Grouped(RoundedHalfAwayFromZero(hundredfold, std::chars_format::fixed, 2)) + " %";
        ASSERT_EQ(FormatSingle(value, "P", Invariant()), expected) << Describe(value);
    }
}

// G shows the value rounded to 7 significant digits, in scientific layout
// exactly when the decimal exponent is -5 or less, or 7 or more.
TEST_F(FormatSingleOracle, GeneralShowsSevenSignificantDigits) {
    for (const float value : Values()) {
        const std::string text = FormatSingle(value, "", Invariant());
        const std::string sevenDigits = RoundedHalfAwayFromZero(value, std::chars_format::scientific, 6);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ReadDouble(text)), std::bit_cast<std::uint64_t>(ReadDouble(sevenDigits)))
            << Describe(value) << " text " << text;
        const int exponent = value == 0.0f ? 0 : std::stoi(sevenDigits.substr(sevenDigits.find('e') + 1));
        ASSERT_EQ(text.find('E') != std::string::npos, exponent <= -5 || exponent >= 7) << Describe(value) << text;
    }
}

// R reads back to the same bits; it is the G text when that reads back, and
// otherwise the 9-digit G9 text.
TEST(FormatSingleRoundTrip, ReadsBackToTheSameBitsAcrossAllPatterns) {
    auto readsBack = [](const std::string& text, float value) {
        float parsed = 0.0f;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
        return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
               std::bit_cast<std::uint32_t>(parsed) == std::bit_cast<std::uint32_t>(value);
    };
    // A stride that is odd and not a power-of-two neighbour visits every
    // exponent and many significand patterns.
    constexpr std::uint64_t Stride = 40009;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += Stride) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value)) continue;
        const std::string text = FormatSingle(value, "R", Invariant());
        ASSERT_TRUE(readsBack(text, value)) << Describe(value) << " text " << text;
        const std::string general = FormatSingle(value, "", Invariant());
        const std::string expected = readsBack(general, value) ? general : FormatSingle(value, "G9", Invariant());
        ASSERT_EQ(text, expected) << Describe(value);
    }
}

std::string Printed(const char* pattern, int precision, auto value) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), pattern, precision, value);
    return text.data();
}

std::vector<std::int32_t> SampleInts() {
    std::vector<std::int32_t> values = {0, 1, -1, 9, 10, 99, 100, 999, 1000, -1000,
                                        std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::min() + 1,
                                        std::numeric_limits<std::int32_t>::max()};
    std::mt19937 random(7u);
    for (int i = 0; i < 30000; ++i) {
        const auto bits = static_cast<std::uint32_t>(random());
        values.push_back(static_cast<std::int32_t>(bits >> (random() % 32u)));  // all magnitudes
        values.push_back(static_cast<std::int32_t>(bits));
    }
    return values;
}

TEST(FormatIntegerOracle, DecimalHexAndGroupedMatchPrintf) {
    int precision = 0;
    for (const std::int32_t value : SampleInts()) {
        precision = precision % 12 + 1;
        const auto bits = static_cast<std::uint32_t>(value);
        ASSERT_EQ(FormatInt32(value, "", Invariant()), Printed("%.*d", 1, value));
        ASSERT_EQ(FormatInt32(value, FormatOf('D', precision), Invariant()), Printed("%.*d", precision, value));
        ASSERT_EQ(FormatInt32(value, FormatOf('X', precision), Invariant()), Printed("%.*X", precision, bits));
        ASSERT_EQ(FormatInt32(value, "x", Invariant()), Printed("%.*x", 1, bits));
        ASSERT_EQ(FormatInt32(value, "N0", Invariant()), Grouped(Printed("%.*d", 1, value)));
        ASSERT_EQ(FormatUInt32(bits, "", Invariant()), Printed("%.*u", 1, bits));
        ASSERT_EQ(FormatUInt32(bits, FormatOf('D', precision), Invariant()), Printed("%.*u", precision, bits));
        ASSERT_EQ(FormatUInt32(bits, FormatOf('X', precision), Invariant()), Printed("%.*X", precision, bits));
        ASSERT_EQ(FormatUInt32(bits, "N", Invariant()), Grouped(Printed("%.*u", 1, bits)) + ".00");
    }
}

// Every 32-bit integer is exact in a double.
TEST(FormatIntegerOracle, ScientificAndGeneralWithPrecisionMatchTheValueRounded) {
    int precision = 0;
    for (const std::int32_t value : SampleInts()) {
        precision = (precision + 1) % 11;
        const auto bits = static_cast<std::uint32_t>(value);
        ASSERT_EQ(FormatInt32(value, FormatOf('E', precision), Invariant()),
                  WithThreeDigitExponent(RoundedHalfAwayFromZero(value, std::chars_format::scientific, precision)))
            << value;
        ASSERT_EQ(FormatUInt32(bits, FormatOf('e', precision), Invariant()),
                  WithThreeDigitExponent(RoundedHalfAwayFromZero(bits, std::chars_format::scientific, precision), 'e'))
            << bits;
        if (precision > 0) {
            const std::string text = FormatInt32(value, FormatOf('G', precision), Invariant());
            const std::string rounded = RoundedHalfAwayFromZero(value, std::chars_format::scientific, precision - 1);
            ASSERT_EQ(ReadDouble(text), ReadDouble(rounded)) << value << " G" << precision << " " << text;
        }
    }
}

}  // namespace
}  // namespace Vestrel::Core
