/*
 * Turns the argument strings into RunnerOptions, a HelpRequest or a UsageError, and formats the
 * usage text and tick counts. ParseCommandLine goes through the arguments once, left to right, and
 * returns at the first --help or the first error it meets. Values pass through ParseInteger,
 * ParseSeconds or NamesAFile before they are stored. Time is kept as whole clock ticks:
 * ParseSeconds converts to them and SecondsText converts back.
 */
#include "app/runner/runner_options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/time/clock.h"

namespace Vestrel::Runner {

namespace {

// A whole number in [lowest, highest], written in plain decimal digits.
std::optional<std::int32_t> ParseInteger(std::string_view text, std::int32_t lowest, std::int32_t highest) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars would read a minus sign by itself, so both signs are refused here; "-0" is an
    // error and not 0.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop check refuses trailing characters, as in "12x", and a number too big for 32 bits
    // comes back as an error instead of wrapping.
    if (error != std::errc() || stop != end || value < lowest || value > highest) return std::nullopt;
    return value;
}

// The longest limit: far below where tick counts overflow.
constexpr double LongestSeconds = 1.0e9;

// The --seconds value read: whole ticks, or why it is refused.
struct ParsedSeconds {
    std::int64_t ticks = 0;
    const char* wanted = nullptr;  // set when refused
};

// A positive number of seconds in any form from_chars reads (90, 12.5,
// 1e2) as whole ticks.
ParsedSeconds ParseSeconds(std::string_view text) {
    constexpr const char* Wanted = "a number of seconds above 0 and at most 1000000000";
    double seconds = 0.0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '+' || text.front() == '-') return {0, Wanted};
    auto [stop, error] = std::from_chars(text.data(), end, seconds, std::chars_format::general);
    // Written as !(seconds > 0.0) so that "nan", which from_chars can read, is refused too; "inf"
    // fails the upper limit.
    if (error != std::errc() || stop != end || !(seconds > 0.0) || seconds > LongestSeconds) return {0, Wanted};
    // At a million ticks per second 12.5 becomes 12500000, and the longest limit becomes 1e15,
    // well inside 64 bits.
    const auto ticks = static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(Engine::Clock::TicksPerSecond)));
    // A positive value can still round to nothing: 0.0000004 gives 0 ticks, while 0.0000006 gives
    // 1.
    if (ticks <= 0) return {0, "at least one tick of the game clock, 0.000001 seconds"};
    return {ticks, nullptr};
}

// A file name, not a folder's.
bool NamesAFile(std::string_view text) { return !text.empty() && text.back() != '/'; }

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const char* const> arguments) {
    RunnerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        // Help wins only when it is reached before an error, and not as another option's value: in
        // "--seed --help" it is read as the seed and refused.
        if (option == "--help") return HelpRequest{};
        if (option == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (option == "--verbose") {
            options.verbose = true;
            continue;
        }
        // A new option with a value has to be added here and to the chain below, whose last branch
        // takes whatever is left as the analytics path.
        const bool takesValue = option == "--seed" || option == "--levels" || option == "--seconds" ||
                                option == "--settings" || option == "--analytics";
        if (!takesValue) return UsageError{"unknown option \"" + std::string(option) + "\""};
        if (i + 1 == arguments.size()) return UsageError{"option " + std::string(option) + " needs a value"};
        const std::string_view value = arguments[++i];
        const auto bad = [&](std::string_view wanted) {
            return UsageError{"option " + std::string(option) + " needs " + std::string(wanted) + ", not \"" +
                              std::string(value) + "\""};
        };
        if (option == "--seed") {
            auto seed = ParseInteger(value, 0, std::numeric_limits<std::int32_t>::max());
            if (!seed) return bad("a whole number from 0 to 2147483647");
            options.seed = *seed;
        } else if (option == "--levels") {
            auto levels = ParseInteger(value, 1, std::numeric_limits<std::int32_t>::max());
            if (!levels) return bad("a whole number from 1 to 2147483647");
            options.levels = *levels;
        } else if (option == "--seconds") {
            const ParsedSeconds seconds = ParseSeconds(value);
            if (seconds.wanted) return bad(seconds.wanted);
            options.limitTicks = seconds.ticks;
        } else if (!NamesAFile(value)) {
            return bad("a file name");
        } else if (option == "--settings") {
            options.settingsPath = std::string(value);
        } else {
            options.analyticsPath = std::string(value);
        }
    }
    return options;
}

std::string UsageText(std::string_view program) {
    // The defaults are plain text here, so a change in RunnerOptions or DefaultSecondsPerLevel has
    // to be repeated by hand.
    return "usage: " + std::string(program) +
           " [options]\n"
           "Plays the game headless with its built-in bot and prints what happens.\n"
           "\n"
           "  --seed N          the seed of the world and the bot (default 1)\n"
           "  --levels N        levels to complete in this run (default 3)\n"
           "  --seconds S       the limit on simulated time, in seconds (default 600 per level)\n"
           "  --settings FILE   the save file (default vestrel-save.sqlite)\n"
           "  --analytics FILE  the analytics journal, appended to (default vestrel-analytics.jsonl;\n"
           "                    /dev/null for none)\n"
           "  --quiet           print the summary only\n"
           "  --verbose         print the game's log lines as well\n"
           "  --help            print this text\n"
           "\n"
           "Exit status: 0 when the levels or the time limit are reached, 1 on an error\n"
           "(a file that cannot be used, or one another run is using), 2 on a bad command\n"
           "line (one file named as both the save and the journal among them), 130 or 143\n"
           "when stopped by SIGINT or SIGTERM.\n";
}

std::int64_t RunnerOptions::LimitTicks() const {
    // Three levels give 600 * 1000000 * 3 = 1800000000 ticks; even the largest --levels stays near
    // 1.3e18, below the 64-bit limit.
    return limitTicks.value_or(DefaultSecondsPerLevel * Engine::Clock::TicksPerSecond * levels);
}

std::string SecondsText(std::int64_t ticks) {
    const std::int64_t perSecond = Engine::Clock::TicksPerSecond;
    std::string text = std::to_string(ticks / perSecond);
    std::int64_t fraction = ticks % perSecond;
    if (fraction == 0) return text;
    // Adding a full second keeps the leading zeros: a fraction of 50000 becomes 1050000, then
    // "050000", then "05". As the fraction is not 0 here, the trimming stops at a digit before the
    // string is empty.
    std::string digits = std::to_string(fraction + perSecond).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

}  // namespace Vestrel::Runner
