// The runner's progress lines, each starting with the game time and flushed
// at once:
//   [  123.40 s] level 2 complete
// Quiet runs print none.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace Vestrel::Runner {

// Ticks as seconds with two decimals, rounded half up: 123400000 -> "123.40".
std::string SecondsWithHundredths(std::int64_t ticks);

class ProgressPrinter {
public:
    ProgressPrinter(std::ostream& out, bool quiet) : _out(out), _quiet(quiet) {}

    void Line(std::int64_t gameTicks, std::string_view text);

private:
    std::ostream& _out;
    bool _quiet;
};

}  // namespace Vestrel::Runner
