/*
 * Carries a run from its options to an exit status. RunGame holds the files and the signal state;
 * Play builds the world and gives it the store, the journal file, the bot and the scene, in that
 * order, before the loop takes over. After each frame one check updates the tracker, lets the
 * watcher look and turns a failed write into a stop. Once the loop ends the summary is printed
 * whatever the reason, and the reason then decides the status. Setup errors skip the summary:
 * store and journal errors are caught in Play, file errors in RunGame.
 */
#include "app/runner/game_runner.h"

#include <chrono>
#include <iomanip>
#include <memory>

#include "app/bot/bot_player.h"
#include "app/runner/frame_loop.h"
#include "app/runner/observing_settings_store.h"
#include "app/runner/progress_printer.h"
#include "app/runner/run_files.h"
#include "app/runner/run_journal.h"
#include "app/runner/run_tracker.h"
#include "app/runner/stop_signals.h"
#include "app/scene/default_scene.h"

namespace Vestrel::Runner {

namespace {

// A recovery report is printed as a notice and does not stop the run; an error thrown while
// opening passes to Play.
std::unique_ptr<ObservingSettingsStore> OpenStore(const RunnerOptions& options, std::ostream& err) {
    auto store = std::make_unique<Engine::SqliteSettingsStore>(options.settingsPath);
    if (store->RecoveryReport()) err << "vestrel: " << *store->RecoveryReport() << '\n';
    return std::make_unique<ObservingSettingsStore>(std::move(store));
}

void ReportWallTime(std::ostream& err, std::chrono::steady_clock::duration wall, std::int64_t gameTicks) {
    const double wallSeconds = std::chrono::duration<double>(wall).count();
    const double gameSeconds = static_cast<double>(gameTicks) / static_cast<double>(Engine::Clock::TicksPerSecond);
    err << std::fixed << std::setprecision(2) << "wall time " << wallSeconds << " s, "
        << std::setprecision(1) << (wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0) << " x real time\n";
}

// A failure while a stop signal was on its way (a wait it cut short, such as
// the store's wait for a busy file) ends with the signal's status.
int FailureStatus(const StopSignals& signals) {
    return signals.Received() != 0 ? StopSignals::ExitStatus(signals.Received()) : ExitError;
}

// The run over the files held: the store, the journal, the world with the
// scene and the bot, and the frames. Throws RunFilesError when the save
// moved aside was replaced by a file another run holds.
int Play(const RunnerOptions& options, RunFiles& files, const StopSignals& signals, std::ostream& out,
         std::ostream& err, const Scene::SceneTunables& tunables, const FrameWatcher& watcher) {
    const auto wallStart = std::chrono::steady_clock::now();
    Engine::World world(static_cast<std::uint64_t>(options.seed));
    ObservingSettingsStore* store = nullptr;
    try {
        auto opened = OpenStore(options, err);
        // The world takes the store over on the next line, so this plain pointer is kept for the
        // tracker and for polling Failure(); it must not be used once the world is gone.
        store = opened.get();
        world.SetSettings(std::move(opened));
    } catch (const Engine::SettingsStoreError& error) {
        err << "vestrel: " << error.what() << '\n';
        return FailureStatus(signals);
    }
    // Stands outside the try blocks around it: a RunFilesError from here leaves Play and reaches
    // RunGame, which returns the status it carries.
    files.HoldTheSaveAtItsPath();
    try {
        InstallRunJournal(world.Sdk().Journal(), files.TakeJournal(), options);
    } catch (const Engine::SdkJournalError& error) {
        err << "vestrel: " << error.what() << '\n';
        return FailureStatus(signals);
    }
    ProgressPrinter printer(out, options.quiet);
    RunTracker tracker(world, *store, printer, options.seed);
    std::uint64_t logListener = 0;
    if (options.verbose) {
        logListener = world.Log().AddListener([&](const Engine::LogLine& line) {
            tracker.PrintLogLine(line);
        });
    }

    Engine::GameObject& botObject = world.CreateObject("Bot");
    world.DontDestroyOnLoad(botObject);
    botObject.AddComponent<Bot::BotPlayer>().Configure(static_cast<std::uint64_t>(options.seed), tunables);
    Scene::RegisterDefaultScene(world, tunables);
    world.LoadScene(Scene::DefaultSceneIndex);

    const std::int64_t limitTicks = options.LimitTicks();
    // The scene is loaded before this line because the frame rate comes from a component looked up
    // in the world, and 60 is used when none is found.
    FrameLoop loop(world, SceneFrameRate(world), limitTicks, signals);
    tracker.SetFrameTicks(loop.FrameTicks());
    std::string failure;
    StopReason reason = loop.Run([&] {
        tracker.AfterFrame(loop.Frames(), loop.ElapsedTicks());
        if (watcher) watcher(world);
        // Failures are tested before the goal, so a frame that completes the last level but also
        // fails a write ends the run as failed. When several writes fail in one frame, the first
        // in this order gives the message.
        if (const auto& journalFailure = world.Sdk().Journal().WriteFailure()) {
            failure = "the analytics journal could not be written, so the run stops: " + *journalFailure;
            return FrameVerdict::Failed;
        }
        if (const auto& storeFailure = store->Failure()) {
            failure = "the settings store could not be written, so the run stops: " + *storeFailure;
            return FrameVerdict::Failed;
        }
        if (const auto& outputFailure = printer.WriteFailure()) {
            failure = "the progress lines could not be written, so the run stops: " + *outputFailure;
            return FrameVerdict::Failed;
        }
        return tracker.Summary().levelsCompleted >= options.levels ? FrameVerdict::GoalReached : FrameVerdict::Continue;
    });
    // The listener refers to the tracker, which is destroyed before the world because it was
    // declared later, so it is taken off while both exist.
    if (options.verbose) world.Log().RemoveListener(logListener);
    // As in FailureStatus, a signal that came with the failure wins the status and the "stopped
    // by" row; the failure text is still printed below.
    if (reason == StopReason::Failed && signals.Received() != 0) reason = StopReason::Signalled;

    RunSummary summary = tracker.FinalSummary();
    summary.stoppedBy = StoppedByText(reason);
    if (reason == StopReason::LimitReached) {
        printer.Line(loop.ElapsedTicks(), "stopped: time limit of " + SecondsText(limitTicks) + " s reached after " +
                                              std::to_string(summary.levelsCompleted) + " of " +
                                              std::to_string(options.levels) + " levels");
    }
    printer.Print(SummaryText(summary));
    ReportWallTime(err, std::chrono::steady_clock::now() - wallStart, loop.ElapsedTicks());
    if (!failure.empty()) err << "vestrel: " << failure << '\n';
    if (reason == StopReason::Signalled) return StopSignals::ExitStatus(signals.Received());
    if (reason == StopReason::Failed) return ExitError;
    // Reached only when the goal or the limit ended the run; a summary that could not be written
    // turns that success into an error.
    if (const auto& outputFailure = printer.WriteFailure()) {
        err << "vestrel: the summary could not be written: " << *outputFailure << '\n';
        return ExitError;
    }
    return 0;
}

}  // namespace

int RunGame(const RunnerOptions& options, std::ostream& out, std::ostream& err, const Scene::SceneTunables& tunables,
            const FrameWatcher& watcher) {
    StopSignals signals;
    try {
        // Outlives everything Play builds, so the lock on the save is released only after the
        // world and its store are gone.
        RunFiles files(options);
        return Play(options, files, signals, out, err, tunables, watcher);
    } catch (const RunFilesError& error) {
        err << "vestrel: " << error.what() << '\n';
        return error.Status();
    }
}

}  // namespace Vestrel::Runner
