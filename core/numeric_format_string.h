// The parsed form of a standard numeric format string: one letter and an
// optional precision of one or two digits ("G", "F2", "x8").
#pragma once

#include <string>
#include <string_view>

namespace Vestrel::Core {

struct NumericFormatString {
    char letter = 'G';      // upper case
    bool lowerCase = false;  // the letter was written in lower case ('x', 'e', 'g', 'r')
    int precision = -1;      // -1 when absent

    // The precision, or `fallback` when none was given.
    int PrecisionOr(int fallback) const { return precision < 0 ? fallback : precision; }
};

// Parses `format`; an empty format is the general format "G". A format that is
// not a letter followed by at most two decimal digits throws FormatException.
// Which letters a number type accepts is checked by the caller, see
// RejectUnsupportedLetter.
NumericFormatString ParseNumericFormatString(std::string_view format);

// Throws FormatException naming `format`, `typeName` and the accepted letters
// when `parsed.letter` is not one of `acceptedLetters` (upper case).
void RejectUnsupportedLetter(const NumericFormatString& parsed, std::string_view format,
                             std::string_view typeName, std::string_view acceptedLetters);

}  // namespace Vestrel::Core
