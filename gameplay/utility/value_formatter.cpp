/*
 * Picks a unit by the size of the count and prints the quotient with that unit's suffix.
 */
#include "gameplay/utility/value_formatter.h"

#include <array>

#include "core/format_provider.h"
#include "core/number_text.h"

namespace Vestrel::Game::ValueFormatter {

namespace {

struct Postfix {
    std::int32_t threshold;
    const char* suffix;
};

// Thresholds must ascend, because Format stops at the first upper bound above the value.
constexpr std::array<Postfix, 3> DigitsPostfixes{{{1, ""}, {1000, ThousandsSuffix}, {1000000, MillionsSuffix}}};

std::string Text(std::int32_t value, const Postfix& postfix) {
    float quotient = static_cast<float>(value) / static_cast<float>(postfix.threshold);
    return Core::FormatSingle(quotient, "", Core::FormatProvider::Current()) + postfix.suffix;
}

}  // namespace

std::string Format(std::int32_t value) {
    constexpr std::size_t count = DigitsPostfixes.size();
    for (std::size_t k = 0;; ++k) {
        // Reached only by a table of fewer than two entries.
        if (k + 1 >= count) return {};
        // 1500 is not below 1000 but is below 1000000, so k = 1 gives 1500 / 1000, "1.5K"; zero
        // and negative values stop at k = 0.
        if (value < DigitsPostfixes[k + 1].threshold) return Text(value, DigitsPostfixes[k]);
        // The last unit has no upper bound: 2500000 gets here at k = 1 and becomes "2.5M".
        if (k + 2 >= count) return Text(value, DigitsPostfixes[k + 1]);
    }
}

}  // namespace Vestrel::Game::ValueFormatter
