// The progress lines and the summary text, byte for byte.
#include <sstream>

#include <gtest/gtest.h>

#include "app/runner/progress_printer.h"
#include "app/runner/run_summary.h"

namespace Vestrel::Runner {
namespace {

// Feeds fixed tick counts and totals to the progress printer and the summary formatter and
// compares the whole text, so a change in padding, rounding or line order fails here. Both turn
// ticks, a million to the second, into seconds with two decimals. The printer writes to the stream
// it is given, while the summary comes back as one string.
TEST(ProgressPrinterTest, LinesStartWithTheGameTimeAndQuietPrintsNone) {
    std::ostringstream out;
    ProgressPrinter printer(out, false);
    printer.Line(123'400'000, "level 2 complete");
    printer.Line(0, "start");
    // The pair brackets the rounding step: 4.994999 s prints as 4.99 and 4.995 s as 5.00.
    printer.Line(4'994'999, "rounded down");
    printer.Line(4'995'000, "rounded up");
    // Seconds are padded to eight characters, as in "  123.40"; this twelve-character value widens
    // the field instead of being cut.
    printer.Line(123'456'789'000'000, "long run");
    EXPECT_EQ(out.str(),
              "[  123.40 s] level 2 complete\n"
              "[    0.00 s] start\n"
              "[    4.99 s] rounded down\n"
              "[    5.00 s] rounded up\n"
              "[123456789.00 s] long run\n");
    std::ostringstream quiet;
    ProgressPrinter(quiet, true).Line(1, "hidden");
    EXPECT_EQ(quiet.str(), "");
}

TEST(RunSummaryTest, TheSummaryHasAFixedOrderAndFormat) {
    RunSummary summary;
    summary.seed = 5;
    summary.frames = 12345;
    summary.gameTicks = 205'750'000;
    summary.storedLevelFrom = 1;
    summary.storedLevelTo = 4;
    summary.levelsCompleted = 3;
    summary.losses = 1;
    summary.restarts = 1;
    summary.coinsCollected = 120;
    summary.coinsSpent = 80;
    summary.coinsKept = 40;
    // The third value is the gain and the fourth the level reached; an upgrade with a gain of 0 is
    // still listed.
    summary.upgrades = {{"barge", "health", 2, 3}, {"boat", "damage", 0, 1}};
    summary.knockOuts = 2;
    // Given with start first but printed in name order. "journal complite_level_2" fills the
    // 24-character label column exactly, so a single space is added to keep the count apart.
    summary.journalRecords = {{"start_level_2", 2}, {"complite_level_2", 1}};
    EXPECT_EQ(SummaryText(summary),
              "== summary\n"
              "seed                    5\n"
              "frames                  12345\n"
              "game time               205.75 s\n"
              "stored level            1 -> 4\n"
              "levels completed        3\n"
              "losses                  1\n"
              "restarts                1\n"
              "coins collected         120\n"
              "coins spent             80\n"
              "coins kept              40\n"
              "upgrades barge health   +2 -> level 3\n"
              "upgrades boat damage    +0 -> level 1\n"
              "player knock-outs       2\n"
              "journal complite_level_2 1\n"
              "journal start_level_2   2\n");
}

}  // namespace
}  // namespace Vestrel::Runner
