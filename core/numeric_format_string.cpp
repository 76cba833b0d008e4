/*
 * Splits a numeric format string into an upper-case letter, a case flag and a precision, and
 * throws FormatException when its shape is wrong. Whether a number type takes the letter is a
 * second step, RejectUnsupportedLetter, which works on the parsed result and needs the original
 * text only for its message.
 */
#include "core/numeric_format_string.h"

#include "core/errors.h"

namespace Vestrel::Core {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view format) { return "\"" + std::string(format) + "\""; }

}  // namespace

NumericFormatString ParseNumericFormatString(std::string_view format) {
    NumericFormatString parsed;
    if (format.empty()) return parsed;

    // The size tests come first in each pair, so a missing character is never read.
    const bool wellFormed = IsAsciiLetter(format[0]) && format.size() <= 3 &&
                            (format.size() < 2 || IsAsciiDigit(format[1])) &&
                            (format.size() < 3 || IsAsciiDigit(format[2]));
    if (!wellFormed) {
        throw FormatException("Format string " + Quoted(format) +
                              " is not valid: expected a format letter followed by an optional "
                              "precision of at most two digits, such as \"G\", \"F2\" or \"X8\".");
    }
    // In ASCII every lower-case letter sorts after the upper-case ones, so one comparison is
    // enough once the character is known to be a letter.
    parsed.lowerCase = format[0] >= 'a';
    parsed.letter = parsed.lowerCase ? static_cast<char>(format[0] - 'a' + 'A') : format[0];
    if (format.size() > 1) {
        // Clears the -1 that means absent, which would otherwise enter the sum and turn "F2" into
        // -8.
        parsed.precision = 0;
        for (const char digit : format.substr(1)) parsed.precision = parsed.precision * 10 + (digit - '0');
    }
    return parsed;
}

void RejectUnsupportedLetter(const NumericFormatString& parsed, std::string_view format,
                             std::string_view typeName, std::string_view acceptedLetters) {
    if (acceptedLetters.find(parsed.letter) != std::string_view::npos) return;
    std::string letters;
    for (std::size_t i = 0; i < acceptedLetters.size(); ++i) {
        // Joins the letters as a phrase: "GRF" becomes "G, R or F".
        if (i > 0) letters += i + 1 == acceptedLetters.size() ? " or " : ", ";
        letters += acceptedLetters[i];
    }
    throw FormatException("Format string " + Quoted(format) + " is not supported for " +
                          std::string(typeName) + ": expected " + letters +
                          ", optionally followed by a precision of at most two digits.");
}

}  // namespace Vestrel::Core
