// The command line of the game runner: what it parses, its defaults, and the
// usage text shown for --help or a bad option.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace Vestrel::Runner {

// The time limit a run gets for each level it is asked for, unless --seconds
// names one: far above what any level the bot plays takes (50 to 54 s of
// game time each over 100 levels of five seeds).
inline constexpr std::int64_t DefaultSecondsPerLevel = 600;

struct RunnerOptions {
    std::int32_t seed = 1;
    // Levels to complete in this run (a level is complete when its exit gate
    // opens and stores the next level).
    std::int32_t levels = 3;
    // The limit on simulated time (frames times the frame length), in clock
    // ticks, when one was named.
    std::optional<std::int64_t> limitTicks;
    std::filesystem::path settingsPath = "vestrel-save.sqlite";
    std::filesystem::path analyticsPath = "vestrel-analytics.jsonl";
    bool quiet = false;
    bool verbose = false;

    // The limit named, or DefaultSecondsPerLevel for each level asked for.
    std::int64_t LimitTicks() const;
};

// --help was asked for.
struct HelpRequest {};

// A bad option or value, with the reason.
struct UsageError {
    std::string reason;
};

using ParsedCommandLine = std::variant<RunnerOptions, HelpRequest, UsageError>;

// Parses the arguments after the program name.
ParsedCommandLine ParseCommandLine(std::span<const char* const> arguments);

// The usage text, ending with a line break.
std::string UsageText(std::string_view program);

// The limit in seconds as the options name it: whole ticks, shortest form.
std::string SecondsText(std::int64_t ticks);

}  // namespace Vestrel::Runner
