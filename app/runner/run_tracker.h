// What the runner watches while the game plays: the store's acknowledged
// writes (a progress line each, printed only once the write returned; coins,
// completed levels and upgrades are tallied from them: a level is complete
// when its exit gate has opened, which writes the stored "Level", whether
// or not the number rose), the journal's records (level
// events, and the count per event name), and what the screen shows (the lose
// popup, the boat's health bar at empty for a knock-out). It fills the
// summary as it goes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/runner/observing_settings_store.h"
#include "app/runner/progress_printer.h"
#include "app/runner/run_summary.h"
#include "engine/sdk/sdk_journal.h"
#include "engine/world/ref.h"
#include "engine/world/world.h"
#include "gameplay/screens/ui_controller.h"
#include "gameplay/units/player_behavior.h"

namespace Vestrel::Runner {

class RunTracker {
public:
    // Reads the stored level and coins the run starts from.
    RunTracker(Engine::World& world, ObservingSettingsStore& store, ProgressPrinter& printer, std::int32_t seed);

    // The frame length, known once the scene is loaded: progress lines about
    // writes made inside a frame carry the time at that frame's end.
    void SetFrameTicks(std::int64_t frameTicks) { _frameTicks = frameTicks; _gameTicks = _summary.gameTicks + frameTicks; }
    // Tells the tracker the game time of the frame just stepped, then reads
    // the journal's new records and the screen.
    void AfterFrame(std::int64_t frames, std::int64_t gameTicks);

    // A line of the game's log, as a progress line (verbose runs).
    void PrintLogLine(const Engine::LogLine& line) { _printer.Line(_gameTicks, "log: " + line.text); }

    const RunSummary& Summary() const { return _summary; }
    // The summary with the stored upgrade levels and the balance filled in.
    RunSummary FinalSummary() const;

private:
    void OnStoredWrite(const StoredWrite& write);
    void ReadJournal();
    void ReadScreen();

    Engine::World& _world;
    ObservingSettingsStore& _store;
    ProgressPrinter& _printer;
    RunSummary _summary;
    std::int64_t _gameTicks = 0;
    std::int64_t _frameTicks = 0;
    std::int32_t _storedCoins = 0;
    Engine::Ref<Game::UIController> _losePanel;
    Engine::Ref<Game::PlayerBehavior> _boat;
    bool _loseShown = false;
    bool _boatEmpty = false;
};

}  // namespace Vestrel::Runner
