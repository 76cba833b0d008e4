// The long run, by hand (see README.md, "Long checks"): 100 levels from a
// fresh store in one run of the game, printing the object count and the
// mean wall time per frame every 10 levels. Exits non-zero when the run does
// not reach the 100 levels; the sanitizer build reports any crash or leak.
#include <cstdio>

#include "tests/app/game/long_run.h"

int main() {
    using namespace Vestrel::Runner::Testing;
    return RunLongGame(100, 10, [](const LongRunStretch& stretch) {
        std::printf("level %3d  objects %6zu  frame %8.1f us\n", stretch.lastLevel, stretch.objects,
                    stretch.FrameMicros());
        std::fflush(stdout);
    });
}
