// The runner's command line: defaults, every option, and the lines that must
// end in the usage text.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/runner_options.h"

namespace Vestrel::Runner {
namespace {

// Passes argument lists, without a program name in front, to the parser and checks which
// alternative of the result comes back: the options, a request for help, or a usage error with its
// reason. Tests that look inside the result keep it in a local first, because std::get_if returns
// a pointer into it that would dangle on a temporary. The last tests check the usage text and the
// way ticks are written as seconds.
ParsedCommandLine Parse(const std::vector<const char*>& arguments) { return ParseCommandLine(arguments); }

TEST(RunnerOptionsTest, NoArgumentsGiveTheDefaults) {
    ParsedCommandLine defaults = Parse({});
    const auto* options = std::get_if<RunnerOptions>(&defaults);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->seed, 1);
    EXPECT_EQ(options->levels, 3);
    // The field stays empty when no limit is named, and LimitTicks() then works it out from the
    // levels: 3 * 600 s * 1'000'000 ticks = 1'800'000'000.
    EXPECT_FALSE(options->limitTicks);
    EXPECT_EQ(options->LimitTicks(), 3 * 600LL * 1'000'000);
    EXPECT_EQ(options->settingsPath, "vestrel-save.sqlite");
    EXPECT_EQ(options->analyticsPath, "vestrel-analytics.jsonl");
    EXPECT_FALSE(options->quiet);
    EXPECT_FALSE(options->verbose);
}

TEST(RunnerOptionsTest, EveryOptionIsRead) {
    ParsedCommandLine parsed = Parse({"--seed", "0", "--levels", "12", "--seconds", "2.5", "--settings", "a.sqlite",
                                      "--analytics", "dir/b.jsonl", "--quiet", "--verbose"});
    const auto* options = std::get_if<RunnerOptions>(&parsed);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->seed, 0);
    EXPECT_EQ(options->levels, 12);
    // 2.5 s * 1'000'000 ticks per second. Comparing the optional itself also fails when it is
    // empty.
    EXPECT_EQ(options->limitTicks, 2'500'000);
    EXPECT_EQ(options->settingsPath, "a.sqlite");
    EXPECT_EQ(options->analyticsPath, "dir/b.jsonl");
    EXPECT_TRUE(options->quiet);
    EXPECT_TRUE(options->verbose);
}

TEST(RunnerOptionsTest, TheLastValueOfARepeatedOptionCounts) {
    // The seed is the largest int32 value; one more is refused among the bad lines below. The
    // limit comes to exactly one tick.
    ParsedCommandLine parsed = Parse({"--seed", "4", "--seed", "2147483647", "--seconds", "0.000001"});
    const auto* options = std::get_if<RunnerOptions>(&parsed);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->seed, 2147483647);
    EXPECT_EQ(options->limitTicks, 1);
}

TEST(RunnerOptionsTest, SecondsAreReadInEveryFormOfADecimalNumber) {
    // A fraction of a tick can still count: 6e-7 s is 0.6 of a tick and gives 1, while 4e-7 s, 0.4
    // of a tick, is refused below. 1e9 s is accepted and 1000000001 s is not.
    const std::vector<std::pair<const char*, std::int64_t>> forms = {
        {"1e2", 100'000'000}, {"1E2", 100'000'000}, {"2.5e1", 25'000'000}, {"5e-1", 500'000},
        {"90", 90'000'000},   {".5", 500'000},      {"1e9", 1'000'000'000'000'000}, {"6e-7", 1}};
    for (const auto& [text, ticks] : forms) {
        ParsedCommandLine parsed = Parse({"--seconds", text});
        const auto* options = std::get_if<RunnerOptions>(&parsed);
        // The message is built only when the assertion fails. On success the variant holds the
        // options, and std::get<UsageError> would throw.
        ASSERT_NE(options, nullptr) << text << ": " << std::get<UsageError>(parsed).reason;
        EXPECT_EQ(options->LimitTicks(), ticks) << text;
    }
}

TEST(RunnerOptionsTest, TheDefaultLimitGrowsWithTheLevelsAskedForAndANamedOneStands) {
    // The largest level count gives about 1.29e18 ticks, far beyond 32 bits but within int64. The
    // expected value is therefore widened before the first multiplication, which would otherwise
    // overflow.
    for (const std::int32_t levels : {1, 3, 200, std::numeric_limits<std::int32_t>::max()}) {
        RunnerOptions options;
        options.levels = levels;
        EXPECT_EQ(options.LimitTicks(), std::int64_t{levels} * 600 * 1'000'000) << levels;
        options.limitTicks = 42;
        EXPECT_EQ(options.LimitTicks(), 42) << levels;
    }
}

TEST(RunnerOptionsTest, HelpWinsWhereverItStands) {
    EXPECT_TRUE(std::holds_alternative<HelpRequest>(Parse({"--help"})));
    // The unknown option after --help would be a usage error on its own, yet help is still the
    // answer.
    EXPECT_TRUE(std::holds_alternative<HelpRequest>(Parse({"--seed", "3", "--help", "--bogus"})));
}

// One command line to be refused, with a piece of the reason it must give. The list needs at least
// one argument, since the loop names a failing line by its front().
struct BadLine {
    std::vector<const char*> arguments;
    const char* reasonPart;
};

TEST(RunnerOptionsTest, BadLinesAreUsageErrorsWithAReason) {
    // A number must fill its whole argument, so "3x", " 1" and "1e" are refused. The bounds differ
    // by option: a seed may be 0, levels and seconds may not. A path that ends in a slash names no
    // file.
    const std::vector<BadLine> lines = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-h"}, "unknown option"},
        {{"seed"}, "unknown option"},
        {{"--seed"}, "needs a value"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs"},
        {{"--seed", "+1"}, "--seed needs"},
        {{"--seed", "2147483648"}, "--seed needs"},
        {{"--seed", "1.5"}, "--seed needs"},
        {{"--seed", ""}, "--seed needs"},
        {{"--seed", " 1"}, "--seed needs"},
        {{"--levels", "0"}, "--levels needs"},
        {{"--levels", "3x"}, "--levels needs"},
        {{"--seconds", "0"}, "--seconds needs"},
        {{"--seconds", "-5"}, "--seconds needs"},
        {{"--seconds", "nan"}, "--seconds needs"},
        {{"--seconds", "inf"}, "--seconds needs"},
        {{"--seconds", "1000000001"}, "--seconds needs a number of seconds above 0"},
        {{"--seconds", "2e9"}, "--seconds needs a number of seconds above 0"},
        {{"--seconds", "0x10"}, "--seconds needs a number of seconds above 0"},
        {{"--seconds", "1e"}, "--seconds needs a number of seconds above 0"},
        {{"--seconds", "0.0000001"}, "--seconds needs at least one tick"},
        {{"--seconds", "4e-7"}, "--seconds needs at least one tick"},
        {{"--settings", ""}, "--settings needs a file name"},
        {{"--settings", "folder/"}, "--settings needs a file name, not \"folder/\""},
        {{"--analytics", "/"}, "--analytics needs a file name"},
        {{"--analytics"}, "needs a value"},
    };
    for (const BadLine& line : lines) {
        ParsedCommandLine parsed = Parse(line.arguments);
        const auto* error = std::get_if<UsageError>(&parsed);
        // Stops at the first line that is wrongly accepted, because the check below reads through
        // this pointer.
        ASSERT_NE(error, nullptr) << line.arguments.front();
        EXPECT_NE(error->reason.find(line.reasonPart), std::string::npos) << error->reason;
    }
}

TEST(RunnerOptionsTest, TheUsageNamesEveryOption) {
    const std::string usage = UsageText("vestrel");
    EXPECT_TRUE(usage.starts_with("usage: vestrel [options]\n"));
    // Options that take a value are looked up together with their placeholder, so a usage text
    // without it fails too.
    for (const char* option : {"--seed N", "--levels N", "--seconds S", "--settings FILE", "--analytics FILE",
                               "--quiet", "--verbose", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(usage.back(), '\n');
}

TEST(RunnerOptionsTest, SecondsTextIsTheShortestExactForm) {
    EXPECT_EQ(SecondsText(3600LL * 1'000'000), "3600");
    EXPECT_EQ(SecondsText(2'500'000), "2.5");
    EXPECT_EQ(SecondsText(1), "0.000001");
    // The 20'000 ticks beyond 10 s are 0.020000 s, and the trailing zeros go: "10.02". A whole
    // number of seconds loses its point as well.
    EXPECT_EQ(SecondsText(10'020'000), "10.02");
}

}  // namespace
}  // namespace Vestrel::Runner
