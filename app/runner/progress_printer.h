// The runner's progress lines, each starting with the game time and flushed
// at once:
//   [  123.40 s] level 2 complete
// Quiet runs print none. The printer notes the first write that fails (a
// full disk, a closed descriptor; a closed pipe ends the process by SIGPIPE
// before), so that the run can stop and say so.
#pragma once

#include <cstdint>
#include <optional>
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
    // Text as it stands, flushed, quiet or not (the summary).
    void Print(std::string_view text);

    // The system's reason for the first write that failed.
    const std::optional<std::string>& WriteFailure() const { return _writeFailure; }

private:
    template <class Write>
    void Flushed(Write write);

    std::ostream& _out;
    bool _quiet;
    std::optional<std::string> _writeFailure;
};

}  // namespace Vestrel::Runner
