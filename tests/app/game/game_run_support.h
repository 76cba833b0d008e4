// Runs of the game for the tests, in this process or as the vestrel binary,
// each on its own files in a temporary directory, and readers of what a run
// left: its output lines, its summary rows, its journal parsed back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/game_runner.h"
#include "app/runner/runner_options.h"
#include "engine/settings/settings_store.h"
#include "tests/engine/temporary_directory.h"

namespace Vestrel::Runner::Testing {

using Json = nlohmann::ordered_json;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A run's options with the save and the journal in `directory`.
inline RunnerOptions OptionsIn(const Vestrel::Testing::TemporaryDirectory& directory, std::int32_t levels,
                               double seconds) {
    RunnerOptions options;
    options.levels = levels;
    options.limitTicks = static_cast<std::int64_t>(seconds * 1e6);
    options.settingsPath = directory / "save.sqlite";
    options.analyticsPath = directory / "analytics.jsonl";
    return options;
}

inline RunResult RunInProcess(const RunnerOptions& options, const Scene::SceneTunables& tunables = {},
                              const FrameWatcher& watcher = {}) {
    std::ostringstream out;
    std::ostringstream err;
    RunResult result;
    result.status = RunGame(options, out, err, tunables, watcher);
    result.out = out.str();
    result.err = err.str();
    return result;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The acknowledged writes of an output, in order: key and value as printed.
inline std::vector<std::pair<std::string, std::string>> AcknowledgedWrites(const std::string& out) {
    std::vector<std::pair<std::string, std::string>> writes;
    for (const std::string& line : Lines(out)) {
        const std::size_t at = line.find("] saved \"");
        if (at == std::string::npos) continue;
        const std::size_t keyStart = at + 9;
        const std::size_t keyEnd = line.find("\" = ", keyStart);
        if (keyEnd == std::string::npos) continue;
        writes.emplace_back(line.substr(keyStart, keyEnd - keyStart), line.substr(keyEnd + 4));
    }
    return writes;
}

// A stored value in the form its progress line prints.
inline std::string PrintedForm(const Engine::SettingsStore& store, const std::string& key, const std::string& like) {
    if (!like.empty() && like.front() == '"') return "\"" + store.GetString(key) + "\"";
    return std::to_string(store.GetInt(key));
}

// The summary: everything from its heading on.
inline std::string SummaryOf(const std::string& out) {
    const std::size_t start = out.find("== summary\n");
    return start == std::string::npos ? std::string() : out.substr(start);
}

// The value of a summary row ("levels completed" -> "3").
inline std::optional<std::string> SummaryRow(const std::string& out, const std::string& label) {
    for (const std::string& line : Lines(SummaryOf(out))) {
        if (line.size() > label.size() && line.starts_with(label) && line[label.size()] == ' ') {
            const std::size_t value = line.find_first_not_of(' ', label.size());
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return std::nullopt;
}

inline std::vector<Json> ReadJournal(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Json> records;
    for (std::string line; std::getline(in, line);) records.push_back(Json::parse(line));
    return records;
}

// The records of each run in the journal, split at the runner's start records.
inline std::vector<std::vector<Json>> JournalRuns(const std::filesystem::path& path) {
    std::vector<std::vector<Json>> runs;
    for (Json& record : ReadJournal(path)) {
        if (record["sdk"] == "runner" && record["call"] == "start") runs.emplace_back();
        if (!runs.empty()) runs.back().push_back(std::move(record));
    }
    return runs;
}

// The names of a run's progression events, in order.
inline std::vector<std::string> ProgressionNames(const std::vector<Json>& run) {
    std::vector<std::string> names;
    for (const Json& record : run) {
        if (record["sdk"] == "progression" && record["call"] == "event") names.push_back(record["fields"]["name"]);
    }
    return names;
}

}  // namespace Vestrel::Runner::Testing
