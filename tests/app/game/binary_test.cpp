// The vestrel binary from outside: its command line and exit statuses, the
// same summary from two processes, stop signals (one while the run waits on
// a full pipe, one while it waits for a busy save), and kills at random
// moments after which the store opens clean and holds what the output
// acknowledged.
#include <sqlite3.h>
#include <sys/ioctl.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/sqlite_settings_store.h"
#include "tests/app/game/binary_process.h"
#include "tests/app/game/game_run_support.h"

namespace Vestrel::Runner::Testing {
namespace {

using Vestrel::Testing::TemporaryDirectory;

TEST(BinaryTest, ABadCommandLineGivesTheUsageAndStatusTwoAndHelpStatusZero) {
    // The cases are an unknown option, a value that is no number, a missing value, a count of
    // zero, a negative time and paths that end in a slash.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--seed", "x"},        {"--seed"},
        {"--levels", "0"},    {"--seconds", "-1"},    {"--seconds", "abc"},
        {"--settings", "d/"}, {"--analytics", "d/"}};
    for (const auto& arguments : bad) {
        // The process is declared after the folder and so destroyed before it: a child still
        // running at the end of the scope is killed and reaped while the folder object is alive.
        TemporaryDirectory directory;
        BinaryProcess process(directory.Path(), arguments);
        EXPECT_EQ(process.ExitStatus(), 2) << arguments.front();
        // A refused command line puts the usage on stderr and leaves stdout empty; --help below
        // does the reverse.
        EXPECT_NE(process.Err().find("usage: vestrel [options]"), std::string::npos) << process.Err();
        EXPECT_EQ(process.Out(), "");
        EXPECT_FALSE(std::filesystem::exists(directory / "vestrel-save.sqlite"));
    }
    TemporaryDirectory directory;
    BinaryProcess help(directory.Path(), {"--help"});
    EXPECT_EQ(help.ExitStatus(), 0);
    EXPECT_TRUE(help.Out().starts_with("usage: vestrel [options]\n")) << help.Out();
    EXPECT_EQ(help.Err(), "");
}

TEST(BinaryTest, TwoProcessesOfOneSeedPrintTheSameSummaryAsARunInProcess) {
    std::vector<std::string> outputs;
    for (int i = 0; i < 2; ++i) {
        TemporaryDirectory directory;
        BinaryProcess process(directory.Path(), FilesIn(directory, {"--quiet", "--seed", "4", "--levels", "1"}));
        ASSERT_EQ(process.ExitStatus(), 0) << process.Err();
        outputs.push_back(process.Out());
    }
    // Each process had its own folder, so equal outputs also mean that no path and no wall clock
    // time gets into the quiet summary.
    EXPECT_EQ(outputs[0], outputs[1]);
    TemporaryDirectory directory;
    RunnerOptions options = OptionsIn(directory, 1, 3600.0);
    options.seed = 4;
    options.quiet = true;
    EXPECT_EQ(RunInProcess(options).out, outputs[0]);
    EXPECT_EQ(SummaryRow(outputs[0], "levels completed"), "1");
}

TEST(BinaryTest, AStopSignalEndsTheRunWithTheSummaryAndItsStatus) {
    // The statuses are 128 plus the signal number: 128 + 2 for SIGINT, 128 + 15 for SIGTERM. The
    // run has to exit by itself to give them, as ExitStatus returns -1 for a process that the
    // signal killed.
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        TemporaryDirectory directory;
        BinaryProcess process(directory.Path(), FilesIn(directory, {"--levels", "1000", "--seconds", "100000"}));
        // The signal has to arrive in a run that is under way; the large limits above keep the run
        // from ending by itself first.
        ASSERT_TRUE(WaitForOutput(process, "level 1 started"));
        process.Signal(signal);
        EXPECT_EQ(process.ExitStatus(), status);
        const std::string out = process.Out();
        EXPECT_NE(out.find("== summary\n"), std::string::npos) << out;
        EXPECT_EQ(SummaryRow(out, "stopped by"), "signal");
        EXPECT_TRUE(out.ends_with("\n"));
        Engine::SqliteSettingsStore store(directory / "save.sqlite");
        EXPECT_FALSE(store.RecoveryReport());
    }
}

// The scheduler's word on the process: 'S' while it sleeps in a system call.
char ProcessState(pid_t pid) {
    // The line reads "pid (name) state ...". The name may itself hold spaces and parentheses, so
    // the last ')' is the one that closes it: in "12 (a) b) S 1" the state is two characters after
    // the second ')'. A file that cannot be read gives an empty string, and so '?'.
    const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t name = stat.rfind(')');
    return name == std::string::npos || name + 2 >= stat.size() ? '?' : stat[name + 2];
}

TEST(BinaryTest, AStopSignalEndsAWriteThatWaitsOnAFullPipe) {
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        TemporaryDirectory directory;
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        // One page: the log lines of a verbose run fill it within seconds.
        const int capacity = ::fcntl(pipe[1], F_SETPIPE_SZ, 4096);
        // F_SETPIPE_SZ returns the size really set, which may be larger than asked for, or -1 on
        // failure. The test for a full pipe below works from this number.
        ASSERT_GT(capacity, 0);
        Launch intoThePipe;
        intoThePipe.outputDescriptor = pipe[1];
        BinaryProcess process(directory.Path(), FilesIn(directory, {"--verbose", "--levels", "1000", "--seconds", "100000"}),
                              intoThePipe);
        ::close(pipe[1]);
        // Nobody reads: wait until the pipe is (all but a line) full and the
        // run sleeps in its write, the one wait a run of the game makes.
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        // Both conditions are needed: a sleep alone could be some other wait, and a half full pipe
        // alone could still be filling. With a capacity of 4096, more than 2048 bytes must be
        // queued. Full to the last byte would be too strict, since a short write that does not fit
        // waits as a whole and leaves the rest of the pipe empty.
        const auto blocked = [&] {
            int queued = 0;
            return ::ioctl(pipe[0], FIONREAD, &queued) == 0 && queued > capacity / 2 && ProcessState(process.Pid()) == 'S';
        };
        while (std::chrono::steady_clock::now() < end && !blocked()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The loop also ends at its deadline, so the state is asked for once more before the
        // signal is sent.
        ASSERT_TRUE(blocked());
        process.Signal(signal);
        // The read end stays open and unread until the child has ended, so the write is freed
        // neither by a reader nor by a broken pipe: the signal has to end it. A child that stays
        // stuck gives Hung, which matches neither status.
        EXPECT_EQ(process.ExitStatusWithin(std::chrono::seconds(30)), status) << process.Err();
        ::close(pipe[0]);
        Engine::SqliteSettingsStore store(directory / "save.sqlite");
        EXPECT_FALSE(store.RecoveryReport());
    }
}

TEST(BinaryTest, AStopSignalDuringTheWaitForABusySaveEndsWithItsStatus) {
    TemporaryDirectory directory;
    const std::filesystem::path save = directory / "save.sqlite";
    { Engine::SqliteSettingsStore{save}.SetInt("Level", 2); }
    // Another program holds the file: the run waits for it, up to the store's busy timeout.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &holder), SQLITE_OK);
    // The exclusive transaction keeps the lock until the ROLLBACK below, so the child cannot get
    // at the save at any time in its life.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    BinaryProcess process(directory.Path(), FilesIn(directory, {"--levels", "1"}));
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < end && ProcessState(process.Pid()) != 'S') {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    process.Signal(SIGINT);
    EXPECT_EQ(process.ExitStatusWithin(std::chrono::minutes(1)), 130) << process.Err();
    EXPECT_NE(process.Err().find("cannot be used now"), std::string::npos) << process.Err();
    // The lock is given up before the save is opened again, or the last check would itself meet a
    // busy file.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The default is 0, so a lost value would not pass for the 2 stored at the start.
    EXPECT_EQ(Engine::SqliteSettingsStore(save).GetInt("Level", 0), 2);
}

TEST(BinaryTest, AKillAtAnyMomentLeavesAStoreThatHoldsWhatTheOutputAcknowledged) {
    // The fixed seed makes the runs repeat the same writes in the same order, which lets a killed
    // run be compared with the reference entry by entry.
    const std::vector<std::string> arguments = {"--seed", "2", "--levels", "2"};
    // The whole run once: the writes a killed run makes are a beginning of these.
    TemporaryDirectory referenceDirectory;
    const auto started = std::chrono::steady_clock::now();
    BinaryProcess reference(referenceDirectory.Path(), FilesIn(referenceDirectory, arguments));
    ASSERT_EQ(reference.ExitStatus(), 0) << reference.Err();
    // The time covers the process from its start to its exit, so the delays drawn from it reach
    // into startup and shutdown too.
    const auto wall = std::chrono::steady_clock::now() - started;
    const auto writes = AcknowledgedWrites(reference.Out());
    ASSERT_FALSE(writes.empty());

    std::mt19937_64 moments(std::random_device{}());
    const auto wallMicros = std::chrono::duration_cast<std::chrono::microseconds>(wall).count();
    for (int attempt = 0; attempt < 5; ++attempt) {
        TemporaryDirectory directory;
        // The remainder lies between 0 and wallMicros, both included; the + 1 also keeps the
        // divisor from being zero.
        const auto delay = std::chrono::microseconds(static_cast<std::int64_t>(moments() % static_cast<std::uint64_t>(wallMicros + 1)));
        std::string out;
        {
            BinaryProcess process(directory.Path(), FilesIn(directory, arguments));
            std::this_thread::sleep_for(delay);
            // The child may have ended already. It is not reaped before Wait, so its pid still
            // belongs to it and the signal can hit no other process.
            process.Signal(SIGKILL);
            process.Wait();
            out = process.Out();
        }
        // A line cut by the kill is no acknowledgement.
        if (!out.empty() && out.back() != '\n') out.erase(out.rfind('\n') + 1);
        // This may be empty after an early kill. In a text without a newline rfind gives npos, and
        // npos + 1 is 0, so the whole fragment was erased.
        const auto acknowledged = AcknowledgedWrites(out);
        // This also keeps the index into writes in range in the next line.
        ASSERT_LE(acknowledged.size(), writes.size());
        for (std::size_t i = 0; i < acknowledged.size(); ++i) ASSERT_EQ(acknowledged[i], writes[i]) << i;

        Engine::SqliteSettingsStore store(directory / "save.sqlite");
        EXPECT_FALSE(store.RecoveryReport()) << *store.RecoveryReport();
        // Per key: the last acknowledged value, or the key's next write.
        std::map<std::string, std::pair<std::string, std::string>> expected;  // key -> (last, next)
        // With the writes A=1, B=5, A=2, A=3 and two of them acknowledged, A gets last 1 and next
        // 2, and B gets last 5 and no next. A=2 may have reached the store before its line was
        // printed, so A may hold 1 or 2, but not 3.
        for (std::size_t i = 0; i < writes.size(); ++i) {
            auto& [last, next] = expected[writes[i].first];
            if (i < acknowledged.size()) {
                last = writes[i].second;
                next.clear();
            } else if (next.empty()) {
                next = writes[i].second;
            }
        }
        for (const auto& [key, values] : expected) {
            const auto& [last, next] = values;
            // Without an acknowledged write of the key, its first write serves as the sample for
            // the printed form.
            const std::string like = last.empty() ? next : last;
            if (!store.HasKey(key)) {
                // A key may be absent only if none of its writes was acknowledged.
                EXPECT_TRUE(last.empty()) << key << " lost its acknowledged value " << last << " after " << delay.count() << " us";
                continue;
            }
            const std::string stored = PrintedForm(store, key, like);
            EXPECT_TRUE(stored == last || stored == next)
                << key << " holds " << stored << ", acknowledged " << last << ", next " << next << " after "
                << delay.count() << " us";
        }
    }
}

}  // namespace
}  // namespace Vestrel::Runner::Testing
