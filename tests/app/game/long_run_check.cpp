// The long run, by hand (see README.md, "Long checks"): 100 levels from a
// fresh store in one run of the game, printing the object count and the
// mean wall time per frame every 10 levels, so that a world that grows or
// slows down level after level shows. Exits non-zero when the run does not
// reach the 100 levels; the sanitizer build reports any crash or leak.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "app/runner/game_runner.h"
#include "gameplay/level/stored_level.h"

int main() {
    using namespace Vestrel;
    constexpr std::int32_t Levels = 100;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vestrel-long-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Runner::RunnerOptions options;
    options.levels = Levels;
    options.limitTicks = 100LL * 600 * 1'000'000;
    options.settingsPath = folder / "save.sqlite";
    options.analyticsPath = folder / "analytics.jsonl";
    options.quiet = true;

    std::int32_t reported = 0;
    std::int64_t framesSinceReport = 0;
    auto since = std::chrono::steady_clock::now();
    std::ostringstream out;
    const int status = Runner::RunGame(options, out, std::cerr, {}, [&](Engine::World& world) {
        ++framesSinceReport;
        const std::int32_t level = Game::StoredLevel(world);
        if (level < reported + 10) return;
        reported = level;
        const auto now = std::chrono::steady_clock::now();
        const double micros = std::chrono::duration<double, std::micro>(now - since).count();
        std::printf("level %3d  objects %6zu  frame %8.1f us\n", level, world.ObjectCount(),
                    micros / static_cast<double>(framesSinceReport));
        std::fflush(stdout);
        framesSinceReport = 0;
        since = now;
    });
    std::cout << out.str();
    std::filesystem::remove_all(folder);
    if (status != 0 || reported < Levels) {
        std::cerr << "the run ended with status " << status << " at level " << reported << " of " << Levels << '\n';
        return 1;
    }
    return 0;
}
