// The vestrel binary under ordinary misuse: two runs on one file, a journal
// of the wrong kind, one file for the save and the journal, a file that
// cannot be made, a file size limit, an output that cannot be written, a
// time limit shorter than the levels, a saturated stored level, a save of
// another shape, run.sh's way of running from another folder, and a long
// run's summary. Every case that could hang has a deadline.
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/sqlite_settings_store.h"
#include "tests/app/game/binary_process.h"
#include "tests/app/game/game_run_support.h"

namespace Vestrel::Runner::Testing {
namespace {

namespace fs = std::filesystem;
using Vestrel::Testing::TemporaryDirectory;

// Long enough for any one run of a few levels in the sanitizer build on a
// loaded machine; a run that refuses its files ends far sooner.
constexpr auto RunDeadline = std::chrono::minutes(3);
// A run that must stop before it plays.
constexpr auto RefusalDeadline = std::chrono::seconds(30);

// Later writes replace earlier ones, so a key acknowledged first as 0 and then as 1 ends as 1. The
// result is in the same text form as StoredValues gives, which lets TwoRunsTest compare the two
// maps directly.
std::map<std::string, std::string> LastAcknowledgedValues(const std::string& out) {
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : AcknowledgedWrites(out)) values[key] = value;
    return values;
}

// Every key of the store with its value in the form its progress line
// prints, read straight from the file.
std::map<std::string, std::string> StoredValues(const fs::path& path) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    // Read-only mode does not create a missing file, so a save that was never made fails here
    // instead of appearing as a new, empty database.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM settings", -1, &rows, nullptr), SQLITE_OK);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        // The column type of int_value decides the form: an integer prints as bare digits, a text
        // in double quotes. The number 4 and the text "4" therefore stay different in the
        // comparison.
        values[key] = sqlite3_column_type(rows, 1) == SQLITE_INTEGER
                          ? std::to_string(sqlite3_column_int64(rows, 1))
                          : std::string("\"").append(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2))).append("\"");
    }
    // The statement has to go before the connection: sqlite3_close refuses with SQLITE_BUSY while
    // a prepared statement is still open, and the handle would leak.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return values;
}

// Makes the database when the path does not exist yet. The function returns void because ASSERT_EQ
// needs that; a failed assertion leaves only this helper, and the calling test carries on.
void ExecuteOn(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // sqlite3_exec runs every statement of a semicolon-separated text, so one string can both
    // create a table and fill it.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << ": " << sql;
    sqlite3_close(db);
}

// ---------------------------------------------------------------------------
// Two runs at once.

struct SharedFileCase {
    const char* name;
    // When false, the second run gets a save in its own folder, so the only clash is over the
    // journal. sameJournal works the same way round.
    bool sameSave;
    bool sameJournal;
    const char* named;  // the file the second run names: "save.sqlite" or "analytics.jsonl"
    bool damagedSave;   // the first run moves it aside and holds the new one
    // GoogleTest finds PrintTo by argument-dependent lookup and shows the name for a failing case,
    // where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const SharedFileCase& c, std::ostream* out) { *out << c.name; }
};

// The parameterised tests register under Files/TwoRunsTest, while the plain TEST further down
// registers under TwoRunsTest. They are two suites to GoogleTest, which is why their different
// fixture classes do not clash.
class TwoRunsTest : public ::testing::TestWithParam<SharedFileCase> {};

// The first run is started, frozen in mid-play, challenged by a second run, then thawed and played
// to its end. Freezing it removes the race: it cannot finish and let go of its files before the
// second run has looked at them.
TEST_P(TwoRunsTest, TheSecondStopsAtOnceAndTheFirstPlaysAloneOnItsFiles) {
    const SharedFileCase& c = GetParam();
    TemporaryDirectory directory;
    TemporaryDirectory secondDirectory;
    // The stream is a temporary, so the text is written and the file closed at the end of this
    // statement, before the first run opens it.
    if (c.damagedSave) std::ofstream(directory / "save.sqlite") << "not a database, only some text to fill a page";
    BinaryProcess first(directory.Path(), FilesIn(directory, {"--levels", "1"}));
    // The progress line shows that the first run is past its start-up and playing. Stopping it any
    // earlier could freeze it before it holds its files, and the second run would then meet no
    // conflict.
    ASSERT_TRUE(WaitForOutput(first, "level 1 started"));
    // Held where it stands, files locked, until the second run has tried.
    first.Signal(SIGSTOP);
    const fs::path secondSave = (c.sameSave ? directory : secondDirectory) / "save.sqlite";
    const fs::path secondJournal = (c.sameJournal ? directory : secondDirectory) / "analytics.jsonl";
    {
        BinaryProcess second(secondDirectory.Path(), {"--levels", "1", "--settings", secondSave.string(), "--analytics",
                                                      secondJournal.string()});
        // The short deadline matters as much as the status: a second run that waited for the lock
        // would wait for as long as the first stays stopped.
        EXPECT_EQ(second.ExitStatusWithin(RefusalDeadline), 1) << second.Err();
        // The message must give the path in the first run's folder. When save and journal are both
        // shared, the table expects the save to be the one named.
        EXPECT_NE(second.Err().find((directory / c.named).string() + " is in use by another run"), std::string::npos)
            << second.Err();
        // Nothing at all on standard output, so the refusal comes before any progress line and
        // without a summary.
        EXPECT_EQ(second.Out(), "");
    }
    // What the second run would have had to itself, it did not make either.
    EXPECT_FALSE(fs::exists(secondDirectory / "save.sqlite"));
    // In the same_save cases the journal is free for the second run to take, so this catches a run
    // that creates its journal before it finds the save in use.
    EXPECT_FALSE(fs::exists(secondDirectory / "analytics.jsonl"));
    // A stopped process makes no progress, so without this the wait below would run into its
    // deadline.
    first.Signal(SIGCONT);
    ASSERT_EQ(first.ExitStatusWithin(RunDeadline), 0) << first.Err();
    EXPECT_EQ(SummaryRow(first.Out(), "stopped by"), "levels reached");

    // The save holds exactly what the first run acknowledged, and the journal
    // the whole lines of that one run.
    EXPECT_EQ(StoredValues(directory / "save.sqlite"), LastAcknowledgedValues(first.Out()));
    const auto runs = JournalRuns(directory / "analytics.jsonl");
    ASSERT_EQ(runs.size(), 1u);
    // The start record carries the path of the save, which ties the single journalled run to the
    // first process.
    EXPECT_EQ(runs[0].front()["fields"]["settings"], (directory / "save.sqlite").string());
    EXPECT_TRUE(ReadWholeFile(directory / "analytics.jsonl").ends_with("\n"));
}

// The last case starts from a damaged save, so the file in use is one the first run made itself
// after moving the old one away. The generator's strings become part of the test names and so must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, TwoRunsTest,
                         ::testing::Values(SharedFileCase{"same_save", true, false, "save.sqlite", false},
                                           SharedFileCase{"same_journal", false, true, "analytics.jsonl", false},
                                           SharedFileCase{"same_save_and_journal", true, true, "save.sqlite", false},
                                           SharedFileCase{"same_save_made_anew", true, false, "save.sqlite", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// SIGKILL cannot be caught, so the killed run has no chance to release anything itself. The next
// run must start on the same two files regardless.
TEST(TwoRunsTest, ALockLeftByAKilledRunBlocksNobody) {
    TemporaryDirectory directory;
    {
        BinaryProcess killed(directory.Path(), FilesIn(directory, {"--levels", "1"}));
        ASSERT_TRUE(WaitForOutput(killed, "level 1 started"));
        killed.Signal(SIGKILL);
        // Waits until the process is really gone. Without it the next run could start while the
        // killed one still holds its files, and fail for that reason.
        killed.Wait();
    }
    BinaryProcess next(directory.Path(), FilesIn(directory, {"--levels", "1", "--seconds", "5"}));
    EXPECT_EQ(next.ExitStatusWithin(RunDeadline), 0) << next.Err();
}

// ---------------------------------------------------------------------------
// A journal of the wrong kind, or one file for both.

struct JournalKindCase {
    const char* name;
    // Makes the journal at the path (or returns another path to name).
    std::function<fs::path(const TemporaryDirectory&)> make;
    // Also picks the branch at the end of the test: 0 expects a run played to its time limit, any
    // other value expects a refusal that leaves nothing behind.
    int status;
    const char* message;  // a part of stderr
    friend void PrintTo(const JournalKindCase& c, std::ostream* out) { *out << c.name; }
};

class JournalKindTest : public ::testing::TestWithParam<JournalKindCase> {};

// Each journal is prepared before the process starts and handed over by path, next to a save that
// is otherwise ordinary. The short deadline is there for kinds that can block on opening, the FIFO
// above all.
TEST_P(JournalKindTest, IsRefusedAtOnceOrTakenAsNoJournal) {
    const JournalKindCase& c = GetParam();
    TemporaryDirectory directory;
    const fs::path journal = c.make(directory);
    BinaryProcess process(directory.Path(), {"--levels", "1", "--seconds", "5", "--settings",
                                             (directory / "save.sqlite").string(), "--analytics", journal.string()});
    EXPECT_EQ(process.ExitStatusWithin(RefusalDeadline), c.status) << process.Err();
    EXPECT_NE(process.Err().find(c.message), std::string::npos) << process.Err();
    if (c.status == 0) {
        EXPECT_EQ(SummaryRow(process.Out(), "stopped by"), "time limit");
    } else {
        EXPECT_EQ(process.Out(), "");
        // The refusal has to come before the save is created. For the link case this also holds
        // through the link, since both names lead to the same absent file.
        EXPECT_FALSE(fs::exists(directory / "save.sqlite"));
    }
}

// Nobody opens the other end, so an ordinary blocking open for writing would wait forever. The run
// has to recognise the kind of file without getting stuck in that open.
fs::path MakeFifo(const TemporaryDirectory& directory) {
    const fs::path path = directory / "fifo";
    EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
    return path;
}

// Binding a Unix socket to a path creates an entry in the file system, and closing the descriptor
// does not remove it. That leaves a socket file with no listener behind it.
fs::path MakeSocket(const TemporaryDirectory& directory) {
    const fs::path path = directory / "socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array. The strict comparison keeps one byte for the terminator, so
    // a long temporary path fails here instead of being cut short into another name.
    EXPECT_LT(path.string().size(), sizeof address.sun_path);
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(listener);  // the socket file stays
    return path;
}

fs::path MakeFolder(const TemporaryDirectory& directory) {
    fs::create_directories(directory / "folder");
    return directory / "folder";
}

// Status 1 goes with paths that are not regular files, status 2 with a journal that is the save or
// another database. The null device is the one kind that is played on, although it too is a
// character device like the full one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JournalKindTest,
    ::testing::Values(
        JournalKindCase{"fifo", MakeFifo, 1, "fifo is a FIFO, not a regular file"},
        JournalKindCase{"socket", MakeSocket, 1, "socket is a socket, not a regular file"},
        JournalKindCase{"directory", MakeFolder, 1, "folder is a directory, not a regular file"},
        JournalKindCase{"full_device", [](const TemporaryDirectory&) { return fs::path("/dev/full"); }, 1,
                        "/dev/full is a character device"},
        JournalKindCase{"null_device", [](const TemporaryDirectory&) { return fs::path("/dev/null"); }, 0, "wall time"},
        JournalKindCase{"the_save_itself", [](const TemporaryDirectory& d) { return d / "save.sqlite"; }, 2,
                        "are one file"},
        JournalKindCase{"the_save_by_another_name", [](const TemporaryDirectory& d) { return d / "." / "save.sqlite"; },
                        2, "are one file"},
        JournalKindCase{"a_link_to_the_save",
                        [](const TemporaryDirectory& d) {
                            // The save does not exist yet, so the link dangles. The run has to see
                            // that both names mean one file without being able to compare two
                            // existing files.
                            fs::create_symlink(d / "save.sqlite", d / "link.jsonl");
                            return d / "link.jsonl";
                        },
                        2, "are one file"},
        JournalKindCase{"a_database",
                        [](const TemporaryDirectory& d) {
                            { Engine::SqliteSettingsStore{d / "old-save.sqlite"}.SetInt("Level", 4); }
                            // The store above is a temporary inside its own block, so it is
                            // destroyed before the path is returned and before the run looks at
                            // the file.
                            return d / "old-save.sqlite";
                        },
                        2, "old-save.sqlite is a SQLite database, not a journal"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the table's cases, the shared file already holds a stored level here. The byte comparison
// and the missing .damaged-1 file show that the run neither wrote to it nor set it aside as a
// broken save.
TEST(JournalKindTest, AnExistingSaveNamedAsTheJournalTooIsLeftAsItIs) {
    TemporaryDirectory directory;
    const fs::path save = directory / "save.sqlite";
    { Engine::SqliteSettingsStore{save}.SetInt("Level", 4); }
    const std::string before = ReadWholeFile(save);
    BinaryProcess process(directory.Path(), {"--settings", save.string(), "--analytics", save.string()});
    EXPECT_EQ(process.ExitStatusWithin(RefusalDeadline), 2) << process.Err();
    EXPECT_EQ(ReadWholeFile(save), before);
    EXPECT_FALSE(fs::exists(save.string() + ".damaged-1"));
}

// ---------------------------------------------------------------------------
// Files that cannot be made.

struct UnmadeCase {
    const char* name;
    const char* file;  // "save" or "journal", in a folder that is missing or read-only
    bool readOnlyFolder;
    // An errno value. The test turns it into text with strerror, so the wording is not fixed here.
    int error;         // the system's reason the message must carry
    friend void PrintTo(const UnmadeCase& c, std::ostream* out) { *out << c.name; }
};

class UnmadeFileTest : public ::testing::TestWithParam<UnmadeCase> {};

TEST_P(UnmadeFileTest, EndsTheRunWithTheSystemsReason) {
    const UnmadeCase& c = GetParam();
    // Root passes over permission bits, so the expected EACCES would not occur and the run would
    // simply succeed.
    if (c.readOnlyFolder && ::geteuid() == 0) GTEST_SKIP() << "running as root, every folder is writable";
    TemporaryDirectory directory;
    // Only the read-only cases create this folder. In the others it stays missing, which is what
    // gives ENOENT.
    const fs::path folder = directory / "folder";
    if (c.readOnlyFolder) {
        fs::create_directories(folder);
        // Read and execute let the run enter and list the folder, but without write permission no
        // new file can be made in it.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const bool save = std::string(c.file) == "save";
    const fs::path unmade = folder / (save ? "save.sqlite" : "analytics.jsonl");
    // Only the file under test goes into the bad folder. The other one sits in the writable
    // directory, so the failure can have one cause only.
    BinaryProcess process(directory.Path(), {"--levels", "1", "--settings", (save ? unmade : directory / "save.sqlite").string(),
                                             "--analytics", (save ? directory / "analytics.jsonl" : unmade).string()});
    EXPECT_EQ(process.ExitStatusWithin(RefusalDeadline), 1) << process.Err();
    EXPECT_NE(process.Err().find(unmade.string() + " cannot be opened: " + std::strerror(c.error)), std::string::npos)
        << process.Err();
    // The checks above are EXPECTs, which carry on after a failure, so the folder gets its
    // permissions back in that case too.
    if (c.readOnlyFolder) fs::permissions(folder, fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnmadeFileTest,
                         ::testing::Values(UnmadeCase{"save_in_a_missing_folder", "save", false, ENOENT},
                                           UnmadeCase{"journal_in_a_missing_folder", "journal", false, ENOENT},
                                           UnmadeCase{"save_in_a_read_only_folder", "save", true, EACCES},
                                           UnmadeCase{"journal_in_a_read_only_folder", "journal", true, EACCES}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Writes that fail.

TEST(FailedWriteTest, AFileSizeLimitInsideAJournalLineEndsTheRunWithWholeLinesAndTheSummary) {
    // A first run shows where the journal's lines fall; the second, from a
    // fresh save on the same journal, writes the same lines and reaches the
    // limit inside its eleventh, when the first level completes. The
    // journal's history puts the limit far above what the save needs.
    TemporaryDirectory directory;
    // Both runs take the same arguments. Together with the removed save this makes the second
    // write the same lines as the first, and the limit below is worked out from those lines.
    const std::vector<std::string> arguments = FilesIn(directory, {"--levels", "1", "--seconds", "60"});
    {
        BinaryProcess first(directory.Path(), arguments);
        ASSERT_EQ(first.ExitStatusWithin(RunDeadline), 0) << first.Err();
    }
    fs::remove(directory / "save.sqlite");
    const std::string firstRun = ReadWholeFile(directory / "analytics.jsonl");
    const std::vector<std::string> lines = Lines(firstRun);
    // Index 10, the eleventh line, is read below and must exist. The strict comparison also asks
    // for a line after it, so the run is cut before its normal end.
    ASSERT_GT(lines.size(), 11u);
    // Grows by whole copies until it holds at least 1,048,576 bytes, so it always ends at a line
    // end. With a first run of 3,000 bytes that takes 350 copies, 1,050,000 bytes.
    std::string history;
    while (history.size() < 1u << 20) history += firstRun;
    std::ofstream(directory / "analytics.jsonl", std::ios::binary) << history;
    // What must be left at the end: the history and the first ten lines of the new run, each given
    // its line end again.
    std::string fitting = history;
    for (std::size_t i = 0; i < 10; ++i) fitting += lines[i] + "\n";
    // The frame recorded in the line that cannot be written. The summary must stop at exactly this
    // frame, so the run may not play on after the failed write.
    const std::int64_t failingFrame = Json::parse(lines[10])["frame"].get<std::int64_t>();

    Launch limited;
    // Half of the eleventh line still fits. With 1,052,000 bytes fitting and a line of 200, the
    // limit is 1,052,100, so the write can begin but cannot be completed.
    limited.fileSizeLimit = fitting.size() + lines[10].size() / 2;
    BinaryProcess process(directory.Path(), arguments, limited);
    EXPECT_EQ(process.ExitStatusWithin(RunDeadline), 1) << process.Err();
    EXPECT_NE(process.Err().find("the analytics journal could not be written"), std::string::npos) << process.Err();
    // The system's text for EFBIG. It shows that the limit reached the run as a failed write it
    // could report, and not as the SIGXFSZ signal, whose default action ends the process.
    EXPECT_NE(process.Err().find("File too large"), std::string::npos) << process.Err();
    EXPECT_EQ(SummaryRow(process.Out(), "frames"), std::to_string(failingFrame)) << process.Out();
    EXPECT_EQ(SummaryRow(process.Out(), "stopped by"), "error");
    const std::string kept = ReadWholeFile(directory / "analytics.jsonl");
    // The half line that did fit must be gone again. EXPECT_TRUE with the two sizes is used
    // because EXPECT_EQ would print more than a megabyte on failure.
    EXPECT_TRUE(kept == fitting) << kept.size() << " bytes kept where " << fitting.size() << " fit";
}

struct OutputCase {
    const char* name;
    Launch launch;
    std::vector<std::string> extra;
    friend void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }
};

class UnwritableOutputTest : public ::testing::TestWithParam<OutputCase> {};

// The game itself can play normally here; only its standard output is unusable. Status 1 and the
// message on stderr are then the only signs a caller gets.
TEST_P(UnwritableOutputTest, EndsTheRunWithStatusOneAndSaysSoOnStderr) {
    const OutputCase& c = GetParam();
    TemporaryDirectory directory;
    std::vector<std::string> arguments = c.extra;
    arguments.insert(arguments.end(), {"--levels", "1", "--seconds", "5"});
    BinaryProcess process(directory.Path(), FilesIn(directory, arguments), c.launch);
    EXPECT_EQ(process.ExitStatusWithin(RunDeadline), 1) << process.Err();
    EXPECT_NE(process.Err().find("could not be written"), std::string::npos) << process.Err();
    // No output went into the run's own files.
    Engine::SqliteSettingsStore store(directory / "save.sqlite");
    // A new file gets the lowest free descriptor. With standard output closed, the save could
    // become descriptor 1 and receive the printed text, and opening it again would then report a
    // recovery.
    EXPECT_FALSE(store.RecoveryReport());
    EXPECT_EQ(JournalRuns(directory / "analytics.jsonl").size(), 1u);
}

// Used with /dev/full, which opens without trouble but fails each write with ENOSPC. The error
// therefore shows up only when output is written or flushed.
Launch OutputTo(const char* file) {
    Launch launch;
    launch.outputFile = file;
    return launch;
}

Launch Closed(std::vector<int> descriptors) {
    Launch launch;
    launch.closedDescriptors = std::move(descriptors);
    return launch;
}

// The --quiet case must fail as well, because a quiet run still prints its summary on standard
// output.
INSTANTIATE_TEST_SUITE_P(Outputs, UnwritableOutputTest,
                         ::testing::Values(OutputCase{"full_device", OutputTo("/dev/full"), {}},
                                           OutputCase{"full_device_quiet", OutputTo("/dev/full"), {"--quiet"}},
                                           OutputCase{"closed", Closed({STDOUT_FILENO}), {}},
                                           // The first files the run opens would take both numbers.
                                           OutputCase{"closed_with_input", Closed({STDIN_FILENO, STDOUT_FILENO}), {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// How a run ends.

struct EndCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* stoppedBy;
    // Compared as text, so it is the normalised number and not the argument as typed: 1e2 must be
    // recorded as 100.
    const char* seconds;       // the limit the journal's start record names
    const char* limitLine;     // the last progress line, when the limit stopped the run
    const char* levelsCompleted;
    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class RunEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunEndTest, TheSummaryAndTheJournalSayWhatEndedIt) {
    const EndCase& c = GetParam();
    TemporaryDirectory directory;
    BinaryProcess process(directory.Path(), FilesIn(directory, c.arguments));
    ASSERT_EQ(process.ExitStatusWithin(RunDeadline), 0) << process.Err();
    const std::string out = process.Out();
    EXPECT_EQ(SummaryRow(out, "stopped by"), c.stoppedBy);
    EXPECT_EQ(SummaryRow(out, "levels completed"), c.levelsCompleted);
    // Everything printed before the summary heading. If the heading were missing, find would give
    // npos and the whole output would be taken.
    const std::string beforeSummary = out.substr(0, out.find("== summary\n"));
    // Looks at the first character only: a case that gives no line here expects no "stopped:" line
    // anywhere before the summary.
    if (*c.limitLine) {
        // The " s] " in front closes the line's time stamp, so the text must be the whole message
        // of the very last progress line.
        EXPECT_TRUE(beforeSummary.ends_with(std::string(" s] ") + c.limitLine + "\n")) << beforeSummary;
    } else {
        EXPECT_EQ(beforeSummary.find("stopped:"), std::string::npos) << beforeSummary;
    }
    const auto runs = JournalRuns(directory / "analytics.jsonl");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].front()["fields"]["seconds"], c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEndTest,
    ::testing::Values(
        EndCase{"levels_within_the_default_limit", {"--levels", "1"}, "levels reached", "600", "", "1"},
        EndCase{"seconds_in_exponent_form", {"--levels", "1", "--seconds", "1e2"}, "levels reached", "100", "", "1"},
        EndCase{"limit_before_the_first_level",
                {"--levels", "3", "--seconds", "30"},
                "time limit",
                "30",
                "stopped: time limit of 30 s reached after 0 of 3 levels",
                "0"},
        EndCase{"limit_after_one_level",
                {"--levels", "2", "--seconds", "6e1"},
                "time limit",
                "60",
                "stopped: time limit of 60 s reached after 1 of 2 levels",
                "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored level is 2147483647 and cannot be raised. A run that measured its progress by the
// change in that value would see none and never reach two levels, so the completed levels have to
// be counted separately.
TEST(RunEndTest, AStoredLevelAtTheTopOfTheIntRangeStillEndsAfterTheLevelsAskedFor) {
    TemporaryDirectory directory;
    const std::string top = std::to_string(std::numeric_limits<std::int32_t>::max());
    { Engine::SqliteSettingsStore{directory / "save.sqlite"}.SetInt("Level", std::numeric_limits<std::int32_t>::max()); }
    BinaryProcess process(directory.Path(), FilesIn(directory, {"--levels", "2"}));
    ASSERT_EQ(process.ExitStatusWithin(RunDeadline), 0) << process.Err();
    const std::string out = process.Out();
    EXPECT_EQ(SummaryRow(out, "levels completed"), "2");
    EXPECT_EQ(SummaryRow(out, "stopped by"), "levels reached");
    // The value must stay at the top of the range: wrapping round would show a negative number on
    // the right-hand side.
    EXPECT_EQ(SummaryRow(out, "stored level"), top + " -> " + top);
    std::size_t completions = 0;
    // The comparison adds 1 for each matching line. The level shown is one more than the stored
    // one, 2147483648, which no longer fits 32 signed bits. Both completed levels show this number
    // because the stored value does not move.
    for (const std::string& line : Lines(out)) completions += line.ends_with("] level 2147483648 complete");
    EXPECT_EQ(completions, 2u) << out;
}

TEST(RunEndTest, TheSummaryAfterThirtyLevelsIsAsLongAsAfterThree) {
    std::vector<std::vector<std::string>> summaries;
    for (const char* levels : {"3", "30"}) {
        TemporaryDirectory directory;
        BinaryProcess process(directory.Path(), FilesIn(directory, {"--quiet", "--levels", levels}));
        ASSERT_EQ(process.ExitStatusWithin(RunDeadline), 0) << process.Err();
        EXPECT_EQ(SummaryRow(process.Out(), "levels completed"), levels);
        summaries.push_back(Lines(process.Out()));
    }
    // Must be an ASSERT: the loop below indexes both summaries with one counter and would read
    // past the shorter one.
    ASSERT_EQ(summaries[0].size(), summaries[1].size());
    // Line for line the same, but for the numbers (and the padding they change).
    const auto shape = [](const std::string& line) {
        std::string shaped;
        for (const char c : line) {
            // Drops digits, and any space that follows a space already kept. "levels completed
            // 30" and "levels completed    3" both become "levels completed " and so compare
            // equal, although their padding differs.
            if ((c >= '0' && c <= '9') || (c == ' ' && !shaped.empty() && shaped.back() == ' ')) continue;
            shaped += c;
        }
        return shaped;
    };
    for (std::size_t i = 0; i < summaries[0].size(); ++i) {
        EXPECT_EQ(shape(summaries[0][i]), shape(summaries[1][i])) << summaries[0][i] << " / " << summaries[1][i];
    }
    // The thirty per-level events share one row with the range 1..30, which is what keeps the
    // summary's length fixed. The line is matched whole, spelling and spacing included.
    EXPECT_NE(std::find(summaries[1].begin(), summaries[1].end(), "journal complite_level_1..30 30"), summaries[1].end());
}

// ---------------------------------------------------------------------------
// A save whose settings table cannot serve the store.

struct ShapeCase {
    const char* name;
    const char* sql;  // the table and a row
    friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
};

class SaveShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SaveShapeTest, IsMovedAsideReportedAndTheRunGoesOn) {
    TemporaryDirectory directory;
    const fs::path save = directory / "save.sqlite";
    ExecuteOn(save, GetParam().sql);
    // Taken before the run, so that the file moved aside can be compared with it byte for byte.
    const std::string before = ReadWholeFile(save);
    BinaryProcess process(directory.Path(), FilesIn(directory, {"--levels", "1", "--seconds", "5"}));
    ASSERT_EQ(process.ExitStatusWithin(RunDeadline), 0) << process.Err();
    EXPECT_NE(process.Err().find("its settings table is not of the store's shape"), std::string::npos) << process.Err();
    EXPECT_NE(process.Err().find("moved to " + save.string() + ".damaged-1"), std::string::npos) << process.Err();
    // Most cases store a Level of 7. The 0 on the left shows that this row is not carried over:
    // the run starts on a new save, and five seconds are too short to complete a level.
    EXPECT_EQ(SummaryRow(process.Out(), "stored level"), "0 -> 0");
    EXPECT_EQ(SummaryRow(process.Out(), "stopped by"), "time limit");
    EXPECT_EQ(ReadWholeFile(save.string() + ".damaged-1"), before);
}

// Each table departs from the expected shape in one respect or so: the key, the number of columns
// or a column's type. A NUMERIC column is refused because SQLite converts texts that look like
// numbers, so '007' would come back as 7.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SaveShapeTest,
    ::testing::Values(
        ShapeCase{"no_primary_key",
                  "CREATE TABLE settings (key TEXT NOT NULL, int_value INTEGER, text_value TEXT);"
                  "INSERT INTO settings VALUES ('Level', 7, NULL)"},
        ShapeCase{"another_primary_key",
                  "CREATE TABLE settings (key TEXT, int_value INTEGER PRIMARY KEY, text_value TEXT);"
                  "INSERT INTO settings VALUES ('Level', 7, NULL)"},
        ShapeCase{"an_integer_key",
                  "CREATE TABLE settings (key INTEGER PRIMARY KEY, int_value INTEGER, text_value TEXT)"},
        ShapeCase{"a_column_more",
                  "CREATE TABLE settings (key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT, note TEXT);"
                  "INSERT INTO settings VALUES ('Level', 7, NULL, 'mine')"},
        ShapeCase{"a_column_less",
                  "CREATE TABLE settings (key TEXT PRIMARY KEY, int_value INTEGER);"
                  "INSERT INTO settings VALUES ('Level', 7)"},
        ShapeCase{"a_numeric_text_column",
                  "CREATE TABLE settings (key TEXT PRIMARY KEY, int_value INTEGER, text_value NUMERIC);"
                  "INSERT INTO settings VALUES ('Level', 7, NULL)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// run.sh from another folder.

struct CallerCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<const char*> files;  // what must land in the caller's folder
    friend void PrintTo(const CallerCase& c, std::ostream* out) { *out << c.name; }
};

class RunScriptTest : public ::testing::TestWithParam<CallerCase> {};

// Script folder and working directory are two separate temporary directories, so a file that lands
// in the wrong one can be told apart.
TEST_P(RunScriptTest, PlaysInTheCallersFolder) {
    // The script over a repository whose install and build steps do nothing
    // and whose built game is the binary under test.
    TemporaryDirectory repository;
    TemporaryDirectory caller;
    fs::copy_file(VESTREL_RUN_SCRIPT, repository / "run.sh");
    fs::create_directories(repository / "scripts");
    fs::create_directories(repository / "build" / "release" / "app");
    for (const char* step : {"install-deps.sh", "build.sh"}) {
        // The stream is closed at the end of the statement. That matters because Linux refuses to
        // execute a file that is still open for writing.
        std::ofstream(repository / "scripts" / step) << "#!/bin/sh\nexit 0\n";
        fs::permissions(repository / "scripts" / step, fs::perms::owner_all);
    }
    fs::create_symlink(VESTREL_BINARY, repository / "build" / "release" / "app" / "vestrel");
    // The relative case puts its save in this folder. The run does not create missing folders, as
    // UnmadeFileTest shows, so it has to exist beforehand.
    fs::create_directories(caller / "saves");
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.insert(arguments.end(), {"--levels", "1", "--seconds", "5"});
    Launch fromCaller;
    fromCaller.program = repository / "run.sh";
    fromCaller.workingDirectory = caller.Path();
    BinaryProcess process(caller.Path(), arguments, fromCaller);
    ASSERT_EQ(process.ExitStatusWithin(RunDeadline), 0) << process.Err();
    for (const char* file : GetParam().files) EXPECT_TRUE(fs::exists(caller / file)) << file;
    for (const auto& entry : fs::recursive_directory_iterator(repository.Path())) {
        // The hyphen matters: the default files start with "vestrel-", while the link to the
        // binary is called just "vestrel" and must not count as a stray file.
        EXPECT_EQ(entry.path().filename().string().find("vestrel-"), std::string::npos) << entry.path();
        EXPECT_NE(entry.path().extension(), ".sqlite") << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RunScriptTest,
    ::testing::Values(CallerCase{"default_files", {}, {"vestrel-save.sqlite", "vestrel-analytics.jsonl"}},
                      CallerCase{"relative_files",
                                 {"--settings", "saves/mine.sqlite", "--analytics", "mine.jsonl"},
                                 {"saves/mine.sqlite", "mine.jsonl"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vestrel::Runner::Testing
