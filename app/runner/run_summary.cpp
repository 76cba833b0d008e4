/*
 * Turns a finished run's figures into the aligned text of the summary. Most rows print one figure
 * each, but journal records are first folded: names that differ only in the number they end in
 * become one row with a range and a summed count. The rows are then put in an order that reads
 * digit runs as numbers, and the same number comparison finds the ends of each range, so labels
 * and order agree.
 */
#include "app/runner/run_summary.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <vector>

#include "app/runner/progress_printer.h"

namespace Vestrel::Runner {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two runs of digits by the numbers they write, however long: without
// leading zeros the shorter is the smaller, and one length compares as text.
int CompareNumbers(std::string_view left, std::string_view right) {
    // A run of zeros becomes empty, so "0" and "000" are equal and smaller than any other number.
    const auto significant = [](std::string_view digits) {
        const std::size_t first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : digits.substr(first);
    };
    left = significant(left);
    right = significant(right);
    // "007" against "12" compares "7" with "12", and the shorter is smaller. Nothing is converted
    // to an integer, so long runs cannot overflow.
    if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
    return left.compare(right);
}

std::size_t DigitRunEnd(std::string_view text, std::size_t start) {
    while (start < text.size() && IsDigit(text[start])) ++start;
    return start;
}

// Where the level number a name ends in starts; the name's size when it ends
// in no digits or is digits only (no family to group it in).
std::size_t LevelNumberStart(std::string_view name) {
    // "boss12" gives 4, the start of "12"; "boss" and "12" both give their own size, which the
    // caller takes as no family.
    std::size_t start = name.size();
    while (start > 0 && IsDigit(name[start - 1])) --start;
    return start == 0 ? name.size() : start;
}

struct JournalLine {
    std::string label;
    std::int64_t count;
};

std::vector<JournalLine> JournalLines(const std::map<std::string, std::int64_t>& records) {
    struct Family {
        std::string_view lowest;
        std::string_view highest;
        std::int64_t count = 0;
    };
    // The keys and the range ends are views into the names in `records`, which must stay unchanged
    // while this map is in use.
    std::map<std::string_view, Family> families;  // by the name before the number
    std::vector<JournalLine> lines;
    for (const auto& [name, count] : records) {
        const std::string_view text = name;
        const std::size_t start = LevelNumberStart(text);
        if (start == text.size()) {
            lines.push_back({name, count});
            continue;
        }
        const std::string_view number = text.substr(start);
        // The first name of a family sets both ends, and later ones widen them. The map hands
        // names over in text order, so "level10" comes before "level2": the range starts as 10..10
        // and becomes 2..10.
        Family& family = families.try_emplace(text.substr(0, start), Family{number, number}).first->second;
        if (CompareNumbers(number, family.lowest) < 0) family.lowest = number;
        if (CompareNumbers(number, family.highest) > 0) family.highest = number;
        family.count += count;
    }
    for (const auto& [prefix, family] : families) {
        std::string label = std::string(prefix).append(family.lowest);
        // Only the low end carries the prefix, as in "level2..10"; a family with a single number
        // shows no range.
        if (family.highest != family.lowest) label.append("..").append(family.highest);
        lines.push_back({std::move(label), family.count});
    }
    // Needed because the names without a number were added first and the families after them.
    std::sort(lines.begin(), lines.end(),
              [](const JournalLine& left, const JournalLine& right) { return NaturallyBefore(left.label, right.label); });
    return lines;
}

}  // namespace

// Walks both texts together, comparing digit runs as whole numbers and other characters one by
// one, so "level2" comes before "level10" although '2' is greater than '1'.
bool NaturallyBefore(std::string_view left, std::string_view right) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (IsDigit(left[i]) && IsDigit(right[j])) {
            const std::size_t leftEnd = DigitRunEnd(left, i);
            const std::size_t rightEnd = DigitRunEnd(right, j);
            if (const int order = CompareNumbers(left.substr(i, leftEnd - i), right.substr(j, rightEnd - j)); order != 0) {
                return order < 0;
            }
            i = leftEnd;
            j = rightEnd;
        } else if (left[i] != right[j]) {
            // Compared as unsigned so that bytes above 127 sort after ASCII whether or not plain
            // char is signed.
            return static_cast<unsigned char>(left[i]) < static_cast<unsigned char>(right[j]);
        } else {
            ++i;
            ++j;
        }
    }
    // One text ran out first, and the one that did comes first: "level" before "level2".
    if (i < left.size() || j < right.size()) return i == left.size();
    // Equal but for leading zeros: text order decides.
    return left < right;
}

std::string SummaryText(const RunSummary& summary) {
    std::ostringstream text;
    const auto row = [&text](const std::string& label, const auto& value) {
        // The width applies to the label alone, since setw lasts for one output; a label longer
        // than 23 characters is not cut but pushes its value to the right.
        text << std::left << std::setw(23) << label << ' ' << value << '\n';
    };
    text << "== summary\n";
    row("seed", summary.seed);
    row("frames", summary.frames);
    row("game time", SecondsWithHundredths(summary.gameTicks) + " s");
    row("stored level", std::to_string(summary.storedLevelFrom) + " -> " + std::to_string(summary.storedLevelTo));
    row("levels completed", summary.levelsCompleted);
    row("stopped by", summary.stoppedBy);
    row("losses", summary.losses);
    row("restarts", summary.restarts);
    row("coins collected", summary.coinsCollected);
    row("coins spent", summary.coinsSpent);
    row("coins kept", summary.coinsKept);
    for (const UpgradeTally& upgrade : summary.upgrades) {
        row(std::string("upgrades ").append(upgrade.unit).append(" ").append(upgrade.track),
            std::string("+").append(std::to_string(upgrade.bought)).append(" -> level ").append(
                std::to_string(upgrade.storedLevel)));
    }
    row("player knock-outs", summary.knockOuts);
    for (const JournalLine& line : JournalLines(summary.journalRecords)) row("journal " + line.label, line.count);
    return text.str();
}

}  // namespace Vestrel::Runner
