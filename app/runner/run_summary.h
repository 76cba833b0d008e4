// What a run did, and its summary text: a fixed order, fixed formats, and
// nothing from the wall clock, so that one seed on one store always prints
// the same bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vestrel::Runner {

struct UpgradeTally {
    std::string unit;   // "barge" or "boat"
    std::string track;  // "health", "speed" or "damage"
    std::int32_t bought = 0;
    std::int32_t storedLevel = 0;
};

struct RunSummary {
    std::int32_t seed = 0;
    std::int64_t frames = 0;
    std::int64_t gameTicks = 0;
    std::int32_t storedLevelFrom = 0;
    std::int32_t storedLevelTo = 0;
    std::int32_t levelsCompleted = 0;
    // What ended the run: "levels reached", "time limit", "signal" or "error".
    std::string stoppedBy;
    std::int32_t losses = 0;
    std::int32_t restarts = 0;
    std::int64_t coinsCollected = 0;
    std::int64_t coinsSpent = 0;
    std::int32_t coinsKept = 0;
    std::vector<UpgradeTally> upgrades;
    std::int32_t knockOuts = 0;
    // Journal records that carry a name (progression events, event reports), by name.
    std::map<std::string, std::int64_t> journalRecords;
};

// The summary, one "label  value" line each, ending with a line break. Its
// journal lines keep it a fixed size however long the run: the names that
// end in a level number make one line per family, with the levels' range
// and the records' count,
//   journal start_level_1..4 4
// (just the name when every record has the same number); other names one
// line each. The lines are in natural order: numbers within names by value.
std::string SummaryText(const RunSummary& summary);

// Whether `left` comes before `right` when runs of digits compare as the
// numbers they write ("level_9" before "level_10") and the rest as bytes.
bool NaturallyBefore(std::string_view left, std::string_view right);

}  // namespace Vestrel::Runner
