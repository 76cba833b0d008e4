// The journal's JSON Lines file: every line parses back to its record, text
// is escaped, and a record is in the file when its call returns.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/sdk/json_lines_writer.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

using Json = nlohmann::ordered_json;

// Makes SDK calls on a fresh world whose journal writes to a temporary file, then reads that file
// back and checks the parsed lines. The fixture attaches the file before a test body starts, so
// records made in the body reach it, and detaches it before removing it. Lines() opens a stream of
// its own while the journal may still be writing, so it sees what has really reached the file. The
// last two tests do without the fixture and use paths that cannot be opened or written.
class JsonLinesWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side, and tests
        // within one process, on different files.
        path = std::filesystem::temp_directory_path() /
               ("vestrel_sdk_journal_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        world.Sdk().Journal().WriteTo(path);
    }
    void TearDown() override {
        // The journal lets go of the file before it is removed. The world is still alive here,
        // since members are destroyed after TearDown.
        world.Sdk().Journal().StopWriting();
        std::filesystem::remove(path);
    }
    // Every line of the file, parsed.
    std::vector<Json> Lines() const {
        std::ifstream in(path, std::ios::binary);
        std::vector<Json> lines;
        // parse throws on a malformed line, an empty one included, so a half-written record fails
        // the test instead of being skipped.
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
    World world;
    std::filesystem::path path;
};

TEST_F(JsonLinesWriterTest, EveryLineParsesBackWithItsFieldsInOrder) {
    world.Step(0.25f);
    world.Sdk().Social().IsInitialized();
    world.Sdk().Progression().Event(ProgressionStatus::Start, "start_level_1");
    world.Sdk().Events().Report("level_complete", {{"level_number", 9}, {"time_spent", -7}});
    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[0]["frame"], 1);
    // 0.25 is exact in binary, so the step's float reaches the file and comes back as a double
    // without a rounding difference.
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 0.25);
    EXPECT_EQ(lines[0]["sdk"], "social");
    EXPECT_EQ(lines[0]["call"], "is_initialized");
    EXPECT_EQ(lines[0]["fields"]["result"], false);
    // The status is written as its number, not as its name: Start is 1.
    EXPECT_EQ(lines[1]["fields"]["status"], 1);
    EXPECT_EQ(lines[1]["fields"]["name"], "start_level_1");
    const Json& parameters = lines[2]["fields"]["parameters"];
    ASSERT_TRUE(parameters.is_object());
    // ordered_json keeps the keys in file order, where plain nlohmann::json would sort them by
    // name.
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "time_spent"}));
    EXPECT_EQ(parameters["time_spent"], -7);
}

TEST_F(JsonLinesWriterTest, AwkwardTextRoundTrips) {
    // A raw newline in a text would split its record over two lines, and JSON forbids raw control
    // characters in strings. The length 8 counts 3 + 1 + 4 characters; without it the string would
    // end at its zero byte, after "nul".
    const std::vector<std::string> texts = {"say \"hi\"", "back\\slash", "two\nlines\ttab", "Zoë — 漢字 🚤",
                                            std::string("nul\0byte", 8), "\x01\x1f"};
    // The text goes in both as the name and as a parameter value, so escaping is checked at the
    // top level and in the nested object.
    for (const std::string& text : texts) world.Sdk().Events().Report(text, {{"text", text}});
    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(lines[i]["fields"]["name"].get<std::string>(), texts[i]) << i;
        EXPECT_EQ(lines[i]["fields"]["parameters"]["text"].get<std::string>(), texts[i]) << i;
    }
}

TEST_F(JsonLinesWriterTest, InvalidUtf8IsReplacedInsteadOfFailingTheCall) {
    world.Sdk().Events().Report("bad \xff byte");
    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The byte 0xFF cannot occur in UTF-8. It comes back as the three bytes of U+FFFD, the
    // replacement character, with the text around it unchanged.
    EXPECT_EQ(lines[0]["fields"]["name"].get<std::string>(), "bad \xEF\xBF\xBD byte");
}

TEST_F(JsonLinesWriterTest, ARecordIsInTheFileWhenItsCallReturns) {
    for (int i = 1; i <= 3; ++i) {
        world.Sdk().Events().Flush();
        // The file is read while the journal still has it open: a record waiting in a buffer would
        // leave the count one short in this pass.
        std::vector<Json> lines = Lines();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(i));
        EXPECT_EQ(lines.back()["seq"], i);
    }
}

TEST_F(JsonLinesWriterTest, TruncatingDropsEveryEarlierLine) {
    world.Sdk().Events().Report("first");
    World second;
    // The second world has a journal of its own, which adds to the file while the first journal
    // still has it open.
    second.Sdk().Journal().WriteTo(path, JournalFileMode::Append);
    second.Sdk().Events().Report("second");
    second.Sdk().Journal().StopWriting();
    // Reopening needs no StopWriting first. The cut removes the other journal's line too, so just
    // the record made after it is left.
    world.Sdk().Journal().WriteTo(path, JournalFileMode::Truncate);
    world.Sdk().Events().Report("third");
    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["fields"]["name"], "third");
}

TEST_F(JsonLinesWriterTest, AppendModeAddsAfterTheExistingLines) {
    world.Sdk().Events().Report("first");
    world.Sdk().Journal().StopWriting();
    World second;
    second.Sdk().Journal().WriteTo(path, JournalFileMode::Append);
    second.Sdk().Events().Report("second");
    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["fields"]["name"], "first");
    EXPECT_EQ(lines[1]["fields"]["name"], "second");
    // Numbering belongs to the journal, not to the file: the second line has seq 1 because it is
    // the first record of its world.
    EXPECT_EQ(lines[1]["seq"], 1);
}

TEST(JsonLinesWriterOpenTest, AnUnopenableFileIsAnError) {
    // The folder is missing, so neither mode can create the file. The constructor reports this at
    // once rather than at the first record.
    EXPECT_THROW(JsonLinesWriter("/nonexistent-directory/journal.jsonl"), SdkJournalError);
    EXPECT_THROW(JsonLinesWriter("/nonexistent-directory/journal.jsonl", JournalFileMode::Append), SdkJournalError);
}

// /dev/full takes the open and refuses every write (no space left).
TEST(JsonLinesWriterFailureTest, AFailedWriteThrowsAndStaysOnRecordAfterItWasSwallowed) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    World world;
    SdkJournal& journal = world.Sdk().Journal();
    journal.WriteTo("/dev/full", JournalFileMode::Append);
    // The open succeeded, so no failure is kept until a record is written.
    EXPECT_FALSE(journal.WriteFailure().has_value());
    EXPECT_THROW(journal.Append("events", "flush"), SdkJournalError);
    ASSERT_TRUE(journal.WriteFailure().has_value());
    EXPECT_NE(journal.WriteFailure()->find("/dev/full"), std::string::npos);
    // A caller that swallows the next failure cannot clear the first one.
    try {
        // Whether this call throws is left open; what counts is that the failure is still there
        // afterwards.
        journal.Append("events", "report", {{"name", std::string("later")}});
    } catch (const SdkJournalError&) {
    }
    EXPECT_NE(journal.WriteFailure()->find("/dev/full"), std::string::npos);
}

}  // namespace
}  // namespace Vestrel::Engine
