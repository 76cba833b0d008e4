/*
 * Formats game time and writes text through one flushing path, where the first failed write is
 * kept for the run to poll.
 */
#include "app/runner/progress_printer.h"

#include <cerrno>
#include <iomanip>
#include <system_error>

#include "engine/time/clock.h"

namespace Vestrel::Runner {

std::string SecondsWithHundredths(std::int64_t ticks) {
    constexpr std::int64_t TicksPerHundredth = Engine::Clock::TicksPerSecond / 100;
    // Adding half a hundredth before the integer division rounds half up; ticks are expected not
    // to be negative.
    const std::int64_t hundredths = (ticks + TicksPerHundredth / 2) / TicksPerHundredth;
    const std::int64_t fraction = hundredths % 100;
    // 106 hundredths leave a fraction of 6, which needs the extra zero to read "1.06" and not
    // "1.6".
    return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

template <class Write>
void ProgressPrinter::Flushed(Write write) {
    // Whatever errno holds after a failed write then comes from that write.
    errno = 0;
    write();
    _out << std::flush;
    // The flush above brings out errors that buffering would hide; later failures never replace
    // the first.
    if (_out || _writeFailure) return;
    const int error = errno;
    _writeFailure = error != 0 ? std::generic_category().message(error) : std::string("the stream failed");
}

void ProgressPrinter::Line(std::int64_t gameTicks, std::string_view text) {
    if (_quiet) return;
    Flushed([&] { _out << '[' << std::setw(8) << SecondsWithHundredths(gameTicks) << " s] " << text << '\n'; });
}

void ProgressPrinter::Print(std::string_view text) {
    Flushed([&] { _out << text; });
}

}  // namespace Vestrel::Runner
