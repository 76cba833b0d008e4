/*
 * Turns a pattern and its arguments into text in one left-to-right pass. FormatComposite builds a
 * PatternReader for a single call; position_ is the cursor its reading helpers share and advance,
 * so they must be called in the order of the placeholder's parts. Literal characters are copied to
 * the result, while a placeholder picks an argument, has FormatArgument::ToString convert it and
 * pads the outcome. Any error throws, so no partial text is returned.
 */
#include "core/composite_format.h"

#include <cstddef>

#include "core/errors.h"
#include "core/number_text.h"

namespace Vestrel::Core {

namespace {

// Indices and alignments at or above this are rejected, so that a stray
// digit run cannot ask for a huge padding.
constexpr int MaxPlaceholderNumber = 1'000'000;

// Number of characters of UTF-8 text (continuation bytes are not counted).
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        // Bytes of the form 10xxxxxx continue a character, so "é" (C3 A9) counts as one.
        if ((static_cast<unsigned char>(byte) & 0xC0u) != 0x80u) ++count;
    }
    return count;
}

class PatternReader {
public:
    PatternReader(std::string_view pattern, std::initializer_list<FormatArgument> arguments,
                  const FormatProvider& provider)
        : pattern_(pattern), arguments_(arguments), provider_(provider) {}

    std::string Format() {
        std::string text;
        while (position_ < pattern_.size()) {
            const char c = pattern_[position_++];
            // Doubled braces are settled before placeholders: with argument 5, "{{{0}}}" gives
            // '{', then the placeholder's 5, then '}'.
            if (c == '}') {
                if (!Take('}')) Fail("a '}' that closes no placeholder (write \"}}\" for a literal brace)");
                text += '}';
            } else if (c != '{') {
                text += c;
            } else if (Take('{')) {
                text += '{';
            } else {
                AppendPlaceholder(text);
            }
        }
        return text;
    }

private:
    // "{index[,alignment][:format]}", the '{' already read.
    void AppendPlaceholder(std::string& text) {
        const int index = ReadNumber("an argument index after '{'");
        // ReadNumber accepts no sign, so the index is never negative and the cast keeps its value.
        if (static_cast<std::size_t>(index) >= arguments_.size()) {
            Fail("placeholder {" + std::to_string(index) + "} but only " + std::to_string(arguments_.size()) +
                 " argument(s)");
        }
        SkipSpaces();
        int alignment = 0;
        if (Take(',')) {
            SkipSpaces();
            const bool left = Take('-');
            alignment = ReadNumber("an alignment after ','");
            if (left) alignment = -alignment;
            SkipSpaces();
        }
        std::string_view format;
        if (Take(':')) {
            // The format runs to the next brace, spaces included, and cannot hold a brace itself:
            // stopping at '{' makes the closing check below fail.
            const std::size_t start = position_;
            while (position_ < pattern_.size() && pattern_[position_] != '}' && pattern_[position_] != '{') ++position_;
            format = pattern_.substr(start, position_ - start);
        }
        if (!Take('}')) Fail("a placeholder that is not closed by '}'");

        const std::string value = arguments_.begin()[index].ToString(format, provider_);
        // The width is a minimum: for the value "42", alignment 5 puts three spaces before it and
        // -5 puts three after, while "123456" is left uncut.
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t length = CharacterCount(value);
        const std::size_t padding = width > length ? width - length : 0;
        if (alignment > 0) text.append(padding, ' ');
        text += value;
        if (alignment < 0) text.append(padding, ' ');
    }

    int ReadNumber(const std::string& expected) {
        int number = 0;
        const std::size_t start = position_;
        while (position_ < pattern_.size() && pattern_[position_] >= '0' && pattern_[position_] <= '9') {
            number = number * 10 + (pattern_[position_++] - '0');
            // Checking after each digit also prevents overflow: number is below 1,000,000 before a
            // step, so it reaches at most 9,999,999.
            if (number >= MaxPlaceholderNumber) Fail("a number of " + std::to_string(MaxPlaceholderNumber) + " or more");
        }
        if (position_ == start) Fail(expected);
        return number;
    }

    // Moves the cursor only on a match, so a failed attempt leaves the character for the next
    // test. At the end of the pattern it returns false.
    bool Take(char expected) {
        if (position_ < pattern_.size() && pattern_[position_] == expected) {
            ++position_;
            return true;
        }
        return false;
    }

    void SkipSpaces() {
        while (position_ < pattern_.size() && pattern_[position_] == ' ') ++position_;
    }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw FormatException("Composite format string \"" + std::string(pattern_) + "\" is not valid: " + problem +
                              ".");
    }

    // The pattern, argument array and provider are referred to, not copied, so a reader must not
    // outlive the call that made it.
    std::string_view pattern_;
    std::initializer_list<FormatArgument> arguments_;
    const FormatProvider& provider_;
    std::size_t position_ = 0;
};

}  // namespace

std::string FormatArgument::ToString(std::string_view format, const FormatProvider& provider) const {
    if (const auto* number = std::get_if<std::int32_t>(&value_)) return FormatInt32(*number, format, provider);
    if (const auto* number = std::get_if<std::uint32_t>(&value_)) return FormatUInt32(*number, format, provider);
    if (const auto* number = std::get_if<float>(&value_)) return FormatSingle(*number, format, provider);
    return std::get<std::string>(value_);  // text ignores the format
}

std::string FormatComposite(const FormatProvider& provider, std::string_view pattern,
                            std::initializer_list<FormatArgument> arguments) {
    return PatternReader(pattern, arguments, provider).Format();
}

}  // namespace Vestrel::Core
