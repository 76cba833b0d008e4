// The progress lines and the summary text, byte for byte; the summary's
// journal lines grouped by family whatever the number of levels.
#include <algorithm>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/progress_printer.h"
#include "app/runner/run_summary.h"

namespace Vestrel::Runner {
namespace {

// Times are in ticks of a millionth of a second, printed to hundredths and right-aligned in eight
// characters: 123'400'000 ticks give "  123.40".
TEST(ProgressPrinterTest, LinesStartWithTheGameTimeAndQuietPrintsNone) {
    std::ostringstream out;
    ProgressPrinter printer(out, false);
    printer.Line(123'400'000, "level 2 complete");
    printer.Line(0, "start");
    // These two inputs sit on either side of a rounding boundary one tick wide. 4'994'999 ticks
    // are 499.4999 hundredths and print as 4.99, while 4'995'000 are exactly 499.5 and go up to
    // 5.00.
    printer.Line(4'994'999, "rounded down");
    printer.Line(4'995'000, "rounded up");
    // Nine digits before the point exceed the eight-character field, so the field widens and no
    // digit is cut.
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
    EXPECT_FALSE(printer.WriteFailure());
}

// A stream whose every write fails, as a full disk makes it.
class RefusingBuffer : public std::streambuf {
protected:
    // The buffer never sets up a put area, so each character written lands here. The eof return
    // makes the stream set its badbit, which is how a writer can notice the failure.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(ProgressPrinterTest, TheFirstFailedWriteIsNotedAndTheSummaryToo) {
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    ProgressPrinter printer(out, false);
    printer.Line(0, "lost");
    EXPECT_TRUE(printer.WriteFailure());
    // This printer shares the stream that has already failed, yet must report no failure of its
    // own: a suppressed line is neither written nor counted as lost.
    ProgressPrinter quiet(out, true);
    quiet.Line(0, "never written");
    EXPECT_FALSE(quiet.WriteFailure());
    // Clearing the error state left by the first printer ensures that the failure noted next comes
    // from the write in Print, which goes out even when the printer is quiet.
    out.clear();
    quiet.Print("== summary\n");
    EXPECT_TRUE(quiet.WriteFailure());
}

TEST(RunSummaryTest, TheSummaryHasAFixedOrderAndFormat) {
    RunSummary summary;
    summary.seed = 5;
    summary.frames = 12345;
    summary.gameTicks = 205'750'000;
    summary.storedLevelFrom = 1;
    summary.storedLevelTo = 4;
    summary.levelsCompleted = 3;
    summary.stoppedBy = "time limit";
    summary.losses = 1;
    summary.restarts = 1;
    summary.coinsCollected = 120;
    summary.coinsSpent = 80;
    summary.coinsKept = 40;
    // The numbers are the levels gained in the run and the level reached, so 2 and 3 print as "+2
    // -> level 3". A row with no gain is still printed, as "+0".
    summary.upgrades = {{"barge", "health", 2, 3}, {"boat", "damage", 0, 1}};
    summary.knockOuts = 2;
    // Given out of order on purpose: the summary lists the names sorted. "journal
    // complite_level_2" is 24 characters, one more than the label column, so a single space
    // separates it from its count.
    summary.journalRecords = {{"start_level_2", 2}, {"complite_level_2", 1}};
    EXPECT_EQ(SummaryText(summary),
              "== summary\n"
              "seed                    5\n"
              "frames                  12345\n"
              "game time               205.75 s\n"
              "stored level            1 -> 4\n"
              "levels completed        3\n"
              "stopped by              time limit\n"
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

// The journal records of a run of `levels` levels from a fresh store, the
// last level lost once and restarted.
std::map<std::string, std::int64_t> RecordsOfLevels(int levels) {
    // The two extra level_start records are the restart of the last level and the start of the
    // level after it: 3 levels give 5.
    std::map<std::string, std::int64_t> records{{"game_start", 1}, {"level_start", levels + 2}, {"level_complete", levels}};
    for (int level = 1; level <= levels; ++level) {
        records["start_level_" + std::to_string(level)] = 1;
        records["complite_level_" + std::to_string(level)] = 1;
    }
    // Overwrites the 1 set in the loop, since the lost level starts twice. It needs `levels` to be
    // at least 1.
    records["start_level_" + std::to_string(levels)] = 2;
    records["start_level_" + std::to_string(levels + 1)] = 1;
    records["fail_level_" + std::to_string(levels)] = 1;
    records["restart_level_" + std::to_string(levels)] = 1;
    return records;
}

std::string JournalLinesOf(const std::map<std::string, std::int64_t>& records) {
    RunSummary summary;
    summary.journalRecords = records;
    const std::string text = SummaryText(summary);
    // Relies on the journal rows closing the summary. With no such row, find returns npos and
    // substr throws.
    return text.substr(text.find("journal "));
}

TEST(RunSummaryTest, NamesEndingInALevelNumberMakeOneLinePerFamilyWhateverTheLevels) {
    // A family's count is the sum over its numbers: start_level has 1 + 1 + 2 + 1 = 5 over levels
    // 1 to 4. A family with a single number keeps its plain name, without a range.
    EXPECT_EQ(JournalLinesOf(RecordsOfLevels(3)),
              "journal complite_level_1..3 3\n"
              "journal fail_level_3    1\n"
              "journal game_start      1\n"
              "journal level_complete  3\n"
              "journal level_start     5\n"
              "journal restart_level_3 1\n"
              "journal start_level_1..4 5\n");
    // The same lines, only the numbers grow.
    const auto row = [](const std::string& name, std::int64_t value) {
        std::string label = "journal " + name;
        // Pads short labels to 23 characters, and the max keeps resize from cutting longer ones,
        // such as those with a range.
        label.resize(std::max<std::size_t>(label.size(), 23), ' ');
        return label + " " + std::to_string(value) + "\n";
    };
    for (const int levels : {30, 1000}) {
        const std::string n = std::to_string(levels);
        EXPECT_EQ(JournalLinesOf(RecordsOfLevels(levels)),
                  row("complite_level_1.." + n, levels) + row("fail_level_" + n, 1) + row("game_start", 1) +
                      row("level_complete", levels) + row("level_start", levels + 2) + row("restart_level_" + n, 1) +
                      row("start_level_1.." + std::to_string(levels + 1), levels + 2));
    }
    // Numbers beyond any integer type, and ranges by value rather than text.
    EXPECT_EQ(JournalLinesOf({{"start_level_2147483648", 1}, {"start_level_99999999999999999999", 2}, {"start_level_9", 1}}),
              "journal start_level_9..99999999999999999999 4\n");
}

TEST(RunSummaryTest, NaturalOrderComparesNumbersByValueAndTheRestAsText) {
    const std::vector<std::string> sorted = {"a",        "a0",        "a1",  "a2",   "a9",  "a10",
                                             "a10b",     "a11",       "a100", "b",    "level_1..10",
                                             "level_2x", "level_start"};
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            // Checking each pair in both directions, and each name against itself, demands a
            // strict order: false for equal names, as sorting requires.
            EXPECT_EQ(NaturallyBefore(sorted[i], sorted[j]), i < j) << sorted[i] << " / " << sorted[j];
        }
    }
    // Equal numbers written with leading zeros still have one order.
    EXPECT_NE(NaturallyBefore("x01", "x1"), NaturallyBefore("x1", "x01"));
}

}  // namespace
}  // namespace Vestrel::Runner
