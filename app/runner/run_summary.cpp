/*
 * Lays out a finished summary as text, one row after another in a fixed order. It only formats:
 * the counts arrive ready in the struct.
 */
#include "app/runner/run_summary.h"

#include <iomanip>
#include <sstream>

#include "app/runner/progress_printer.h"

namespace Vestrel::Runner {

std::string SummaryText(const RunSummary& summary) {
    std::ostringstream text;
    const auto row = [&text](const std::string& label, const auto& value) {
        // The width holds for the label alone, so values start in one column; a label longer than
        // 23 characters would not be cut but would push its value right.
        text << std::left << std::setw(23) << label << ' ' << value << '\n';
    };
    text << "== summary\n";
    row("seed", summary.seed);
    row("frames", summary.frames);
    row("game time", SecondsWithHundredths(summary.gameTicks) + " s");
    row("stored level", std::to_string(summary.storedLevelFrom) + " -> " + std::to_string(summary.storedLevelTo));
    row("levels completed", summary.levelsCompleted);
    row("losses", summary.losses);
    row("restarts", summary.restarts);
    row("coins collected", summary.coinsCollected);
    row("coins spent", summary.coinsSpent);
    row("coins kept", summary.coinsKept);
    // Rows follow the order of the vector. Two levels bought up to a stored level 5 read \"+2 ->
    // level 5\".
    for (const UpgradeTally& upgrade : summary.upgrades) {
        row(std::string("upgrades ").append(upgrade.unit).append(" ").append(upgrade.track),
            std::string("+").append(std::to_string(upgrade.bought)).append(" -> level ").append(
                std::to_string(upgrade.storedLevel)));
    }
    row("player knock-outs", summary.knockOuts);
    // The map iterates in key order, so these rows do not depend on which record came first.
    for (const auto& [name, count] : summary.journalRecords) row(std::string("journal ").append(name), count);
    return text.str();
}

}  // namespace Vestrel::Runner
