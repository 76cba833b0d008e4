/*
 * Checks how FormatComposite builds a text from a pattern and a list of arguments: placeholders by
 * index, width, number formats, doubled braces and errors. Calls that name the invariant provider
 * give the same separators whatever the thread's current one is. The overload without a provider
 * is tried inside a CurrentFormatProviderScope, which supplies the culture. Malformed patterns,
 * and formats that a number cannot take, must end in a FormatException.
 */
#include "core/composite_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/errors.h"

namespace Vestrel::Core {
namespace {

const FormatProvider& Invariant() { return FormatProvider::Invariant(); }

TEST(FormatComposite, FillsNumberedPlaceholdersWithTexts) {
    EXPECT_EQ(FormatComposite(Invariant(), "Float4({0}f, {1}f, {2}f, {3}f)", {"1", "0.5", "-0", "NaN"}),
              "Float4(1f, 0.5f, -0f, NaNf)");
    EXPECT_EQ(FormatComposite(Invariant(), "Float2x2({0}f, {1}f,  {2}f, {3}f)", {"1", "0", "0", "1"}),
              "Float2x2(1f, 0f,  0f, 1f)");
    // Arguments are picked by index, so they may come in any order and more than once.
    EXPECT_EQ(FormatComposite(Invariant(), "{1}/{0} {1}", {"a", std::string("b")}), "b/a b");
    EXPECT_EQ(FormatComposite(Invariant(), "no placeholders", {}), "no placeholders");
    EXPECT_EQ(FormatComposite(Invariant(), "", {}), "");
    EXPECT_EQ(FormatComposite(Invariant(), "{0}", {""}), "");
}

TEST(FormatComposite, FormatsNumbersAndBools) {
    EXPECT_EQ(FormatComposite(Invariant(), "{0}/{1}", {std::int32_t{-5}, std::uint32_t{4294967295u}}),
              "-5/4294967295");
    EXPECT_EQ(FormatComposite(Invariant(), "{0} {0:F2} {0:E1}", {1.5f}), "1.5 1.50 1.5E+000");
    EXPECT_EQ(FormatComposite(Invariant(), "Int2({0:D3}, {1:D3})", {5, -7}), "Int2(005, -007)");
    EXPECT_EQ(FormatComposite(Invariant(), "Bool2({0}, {1})", {true, false}), "Bool2(True, False)");
    EXPECT_EQ(FormatComposite(Invariant(), "{0:F2}", {"text ignores the format"}), "text ignores the format");
}

TEST(FormatComposite, AlignsToAWidthInCharacters) {
    EXPECT_EQ(FormatComposite(Invariant(), "[{0,5}]", {42}), "[   42]");
    EXPECT_EQ(FormatComposite(Invariant(), "[{0,-5}]", {42}), "[42   ]");
    // Spaces around the comma and before the colon are accepted. The format runs first, 255 to
    // 00FF, and the result is then padded on the right to six characters.
    EXPECT_EQ(FormatComposite(Invariant(), "[{0 , -6 :X4}]", {255}), "[00FF  ]");
    EXPECT_EQ(FormatComposite(Invariant(), "[{0,2}]", {"longer"}), "[longer]");
    EXPECT_EQ(FormatComposite(Invariant(), "[{0,3}]", {"\u221E"}), "[  \u221E]");  // one character, three bytes
}

TEST(FormatComposite, DoubledBracesAreLiteral) {
    // Reads as a doubled opening brace, the placeholder {0}, and a doubled closing brace.
    EXPECT_EQ(FormatComposite(Invariant(), "{{{0}}} {{}}", {7}), "{7} {}");
}

TEST(FormatComposite, UsesTheGivenOrCurrentCultureForNumbers) {
    FormatProvider culture;
    culture.DecimalSeparator = ",";
    EXPECT_EQ(FormatComposite(culture, "({0}f)", {0.5f}), "(0,5f)");
    const CurrentFormatProviderScope scope(culture);
    // Only the number takes the comma; the text "0.5" is copied unchanged.
    EXPECT_EQ(FormatComposite("({0}f, {1})", {0.25f, "0.5"}), "(0,25f, 0.5)");
}

TEST(FormatComposite, RejectsMalformedPatterns) {
    // Two arguments are passed, so only indexes 0 and 1 exist: {2} and {3} are well formed but
    // still have to throw.
    for (const char* pattern : {"{", "}", "a}b", "{0", "{0,", "{0,}", "{0,-}", "{x}", "{}", "{ 0}", "{-1}", "{0:F2",
                                "{0:{}", "{0 1}", "{2}", "{0}{3}", "{1000000}", "{0,1000000}", "{0,5x}"}) {
        EXPECT_THROW(FormatComposite(Invariant(), pattern, {"a", "b"}), FormatException) << pattern;
    }
}

TEST(FormatComposite, PassesNumberFormatErrorsOn) {
    // D is for whole numbers, so a float has to be refused, not rounded.
    EXPECT_THROW(FormatComposite(Invariant(), "{0:D2}", {1.5f}), FormatException);
    EXPECT_THROW(FormatComposite(Invariant(), "{0:Q}", {1}), FormatException);
}

TEST(FormatComposite, ErrorMessageQuotesThePattern) {
    try {
        FormatComposite(Invariant(), "Float2({0}f, {2}f)", {"1", "2"});
        // Reached only if the call above did not throw; without it the test would pass silently.
        FAIL() << "expected a FormatException";
    } catch (const FormatException& error) {
        EXPECT_NE(std::string(error.what()).find("\"Float2({0}f, {2}f)\""), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace Vestrel::Core
