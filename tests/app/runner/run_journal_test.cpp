// The run's journal: appended to across runs, each run opened by a record
// naming its seed and options (the time limit its default or the one named),
// read back from the file; without a file, kept in memory only.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/runner/run_journal.h"
#include "engine/world/world.h"
#include "tests/engine/temporary_directory.h"

namespace Vestrel::Runner {
namespace {

using Json = nlohmann::ordered_json;

// Lets whole worlds write their journal and checks what ends up in the file or in memory. In the
// first test two worlds in turn append to one path, each in its own scope, and ReadLines then
// parses the file back one JSON value per line. The second test passes no writer and looks at the
// journal's own records instead.
std::unique_ptr<Engine::JsonLinesWriter> AppendingTo(const std::filesystem::path& path) {
    return std::make_unique<Engine::JsonLinesWriter>(path, Engine::JournalFileMode::Append);
}

std::vector<Json> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

TEST(RunJournalTest, EachRunAppendsAndBeginsWithItsOptions) {
    Testing::TemporaryDirectory directory;
    RunnerOptions options;
    options.analyticsPath = directory / "journal.jsonl";
    {
        // The scope ends this world, and with it the run, before the next one appends to the same
        // path.
        Engine::World world;
        InstallRunJournal(world.Sdk().Journal(), AppendingTo(options.analyticsPath), options);
        world.Sdk().Events().Report("game_start");
    }
    options.seed = 77;
    options.levels = 2;
    options.limitTicks = 90'500'000;
    options.settingsPath = "other.sqlite";
    options.quiet = true;
    {
        Engine::World world;
        InstallRunJournal(world.Sdk().Journal(), AppendingTo(options.analyticsPath), options);
    }
    const std::vector<Json> lines = ReadLines(options.analyticsPath);
    // Two lines from the first run, its start and game_start, and one from the second. The
    // assertion stops the test on another count, since the indexing below needs all three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["sdk"], "runner");
    EXPECT_EQ(lines[0]["call"], "start");
    EXPECT_EQ(lines[0]["seq"], 1);
    // Comparing dumps makes the order of the keys count too, as ordered_json keeps them as
    // inserted. The limit is text: 3 levels * 600 s gives "1800".
    EXPECT_EQ(lines[0]["fields"].dump(),
              Json({{"seed", 1},
                    {"levels", 3},
                    {"seconds", "1800"},
                    {"settings", "vestrel-save.sqlite"},
                    {"analytics", options.analyticsPath.string()},
                    {"quiet", false},
                    {"verbose", false}})
                  .dump());
    EXPECT_EQ(lines[1]["fields"]["name"], "game_start");
    // The numbering starts again at 1 with the second run, although the file goes on.
    EXPECT_EQ(lines[2]["seq"], 1);
    EXPECT_EQ(lines[2]["fields"]["seed"], 77);
    EXPECT_EQ(lines[2]["fields"]["levels"], 2);
    EXPECT_EQ(lines[2]["fields"]["seconds"], "90.5");
    EXPECT_EQ(lines[2]["fields"]["settings"], "other.sqlite");
    EXPECT_EQ(lines[2]["fields"]["quiet"], true);
}

TEST(RunJournalTest, WithoutAFileTheStartRecordIsKeptInMemoryOnly) {
    Engine::World world;
    RunnerOptions options;
    options.levels = 7;
    InstallRunJournal(world.Sdk().Journal(), nullptr, options);
    ASSERT_EQ(world.Sdk().Journal().Records().size(), 1u);
    const Engine::SdkRecord& start = world.Sdk().Journal().Records().front();
    EXPECT_EQ(start.call, "start");
    // No limit was named, so it follows from the levels: 7 * 600 s = 4200.
    EXPECT_EQ(std::get<std::string>(*start.Field("seconds")), "4200");
    EXPECT_FALSE(world.Sdk().Journal().WriteFailure());
}

}  // namespace
}  // namespace Vestrel::Runner
