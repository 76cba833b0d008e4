/*
 * Formats game time with integer arithmetic and writes the progress lines.
 */
#include "app/runner/progress_printer.h"

#include <iomanip>

#include "engine/time/clock.h"

namespace Vestrel::Runner {

std::string SecondsWithHundredths(std::int64_t ticks) {
    constexpr std::int64_t TicksPerHundredth = Engine::Clock::TicksPerSecond / 100;
    // Adding half a unit makes the division round: 1995000 ticks become 200 hundredths, \"2.00\".
    const std::int64_t hundredths = (ticks + TicksPerHundredth / 2) / TicksPerHundredth;
    const std::int64_t fraction = hundredths % 100;
    // Pads a one-digit fraction, so 205 hundredths read \"2.05\" and not \"2.5\".
    return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

void ProgressPrinter::Line(std::int64_t gameTicks, std::string_view text) {
    if (_quiet) return;
    _out << '[' << std::setw(8) << SecondsWithHundredths(gameTicks) << " s] " << text << '\n' << std::flush;
}

}  // namespace Vestrel::Runner
