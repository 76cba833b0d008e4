// The thousand-level run, by hand (see README.md, "Long checks"): 1,000
// levels from a fresh store in one run of the game, printing the mean wall
// time per level and per frame every 100 levels, then the mean per level over
// levels 901-1,000 against that over levels 101-200, which stays near 1 when
// a frame costs what is in play and not what the run has left behind. Exits
// non-zero when the run does not reach the 1,000 levels.
#include <cstdio>

#include "tests/app/game/long_run.h"

int main() {
    using namespace Vestrel::Runner::Testing;
    double early = 0.0;
    double late = 0.0;
    const int status = RunLongGame(1000, 100, [&](const LongRunStretch& stretch) {
        std::printf("levels %4d-%4d  objects %6zu  level %8.1f ms  frame %8.1f us\n", stretch.firstLevel,
                    stretch.lastLevel, stretch.objects, stretch.LevelMillis(), stretch.FrameMicros());
        std::fflush(stdout);
        if (stretch.lastLevel == 200) early = stretch.LevelMillis();
        if (stretch.lastLevel == 1000) late = stretch.LevelMillis();
    });
    if (status == 0) std::printf("levels 901-1000 against 101-200: %.2fx per level\n", late / early);
    return status;
}
