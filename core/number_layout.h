// The text layouts of a decimal number under the format letters that floats and
// integers share: G (general), F (fixed-point), N (number, grouped), E
// (scientific) and P (percent), with the signs, separators and symbols of a
// FormatProvider.
#pragma once

#include <string>

#include "core/decimal_digits.h"
#include "core/format_provider.h"
#include "core/numeric_format_string.h"

namespace Vestrel::Core {

// Rounds `exact` as `format` asks (half away from zero, see RoundAtDigit) and
// lays it out. `format.letter` is one of G, F, N, E, P. `generalDigits` is the
// number of significant digits of G when its precision is absent or 0.
//   G<p>: p significant digits, no trailing zeros; fixed-point unless the
//         decimal exponent is -5 or less or p or more, then "d.dddE+dd" (two
//         or more exponent digits).
//   F<p>: p decimals (default 2), "-ddd.dd".
//   N<p>: as F with group separators every three integer digits.
//   E<p>: "d.ddddddE+ddd": p decimals (default 6), at least three exponent digits.
//   P<p>: the value times 100 as N (default 2 decimals), then " " and the
//         percent symbol.
// Lower-case 'g' and 'e' write a lower-case exponent letter. A negative
// number, zero included, starts with the provider's negative sign.
std::string LayOutDecimal(DecimalDigits exact, const NumericFormatString& format, int generalDigits,
                          const FormatProvider& provider);

// The general layout of digits that are already rounded to at most
// `maxDigits` significant digits.
std::string LayOutGeneral(const DecimalDigits& rounded, int maxDigits, char exponentLetter,
                          const FormatProvider& provider);

}  // namespace Vestrel::Core
