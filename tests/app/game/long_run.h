// The long runs of the game checked by hand (see README.md, "Long checks"):
// one run of many levels from a fresh store in one process, with a report
// every so many levels of the frames and the wall time since the last one, so
// that a world that grows or slows down level after level shows.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/runner/game_runner.h"
#include "gameplay/level/stored_level.h"

namespace Vestrel::Runner::Testing {

// What a run did between two reports.
struct LongRunStretch {
    std::int32_t firstLevel = 0;  // the first level completed in the stretch
    std::int32_t lastLevel = 0;   // the stored level at its end
    std::int64_t frames = 0;
    double wallSeconds = 0.0;
    std::size_t objects = 0;  // in the world at its end

    double FrameMicros() const { return wallSeconds * 1e6 / static_cast<double>(frames); }
    double LevelMillis() const { return wallSeconds * 1e3 / static_cast<double>(lastLevel - firstLevel + 1); }
};

// Plays `levels` levels (at most 600 game seconds each) with the bot from a
// fresh store in a temporary folder, calling report(stretch) each time the
// stored level reaches a multiple of `every`, then prints the run's summary
// to stdout. Returns 0 when the levels were reached, 1 (after saying why on
// stderr) when not.
inline int RunLongGame(std::int32_t levels, std::int32_t every,
                       const std::function<void(const LongRunStretch&)>& report) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vestrel-long-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    RunnerOptions options;
    options.levels = levels;
    options.limitTicks = static_cast<std::int64_t>(levels) * 600 * 1'000'000;
    options.settingsPath = folder / "save.sqlite";
    options.analyticsPath = folder / "analytics.jsonl";
    options.quiet = true;

    LongRunStretch stretch;
    stretch.firstLevel = 1;
    std::int32_t reported = 0;
    auto since = std::chrono::steady_clock::now();
    std::ostringstream out;
    const int status = RunGame(options, out, std::cerr, {}, [&](Engine::World& world) {
        ++stretch.frames;
        const std::int32_t level = Game::StoredLevel(world);
        if (level < reported + every) return;
        const auto now = std::chrono::steady_clock::now();
        stretch.lastLevel = level;
        stretch.wallSeconds = std::chrono::duration<double>(now - since).count();
        stretch.objects = world.ObjectCount();
        report(stretch);
        reported = level;
        stretch = LongRunStretch{};
        stretch.firstLevel = level + 1;
        since = now;
    });
    std::cout << out.str();
    std::filesystem::remove_all(folder);
    if (status != 0 || reported < levels) {
        std::cerr << "the run ended with status " << status << " at level " << reported << " of " << levels << '\n';
        return 1;
    }
    return 0;
}

}  // namespace Vestrel::Runner::Testing
