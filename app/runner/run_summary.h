// What a run did, and its summary text: a fixed order, fixed formats, and
// nothing from the wall clock, so that one seed on one store always prints
// the same bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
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

// The summary, one "label  value" line each, ending with a line break.
std::string SummaryText(const RunSummary& summary);

}  // namespace Vestrel::Runner
