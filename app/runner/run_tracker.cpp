/*
 * Turns stored writes, journal records and what the screen shows into progress lines and running
 * totals. The constructor reads the starting values before it registers the listener, so that
 * OnStoredWrite can tally a write as the difference from the last known value. AfterFrame, run
 * after a stepped frame, reads the journal and then the screen. These paths share _summary and
 * _gameTicks, the time printed on the lines, and FinalSummary returns a copy of the totals
 * completed from the store.
 */
#include "app/runner/run_tracker.h"

#include <array>

#include "app/scene/scene_names.h"
#include "engine/sdk/progression_sdk.h"
#include "gameplay/economy/wallet.h"
#include "gameplay/level/stored_level.h"
#include "gameplay/screens/ui_controller.h"
#include "gameplay/units/player_behavior.h"
#include "gameplay/upgrades/upgrader.h"

namespace Vestrel::Runner {

namespace {

struct UpgradeKey {
    const char* unit;
    const char* track;
    std::string key;
};

// The save keys of the two upgrade panels of the default scene.
std::array<UpgradeKey, 6> UpgradeKeys() {
    using Game::Upgrader;
    // The order matters: the constructor pushes one tally per entry, and OnStoredWrite uses an
    // entry's index here as the index into _summary.upgrades. The boat's levels are stored under
    // keys that start with "Player".
    return {{{"barge", "health", std::string("Barge") + Upgrader::HealthLevelKey},
             {"barge", "speed", std::string("Barge") + Upgrader::SpeedLevelKey},
             {"barge", "damage", std::string("Barge") + Upgrader::DamageLevelKey},
             {"boat", "health", std::string("Player") + Upgrader::HealthLevelKey},
             {"boat", "speed", std::string("Player") + Upgrader::SpeedLevelKey},
             {"boat", "damage", std::string("Player") + Upgrader::DamageLevelKey}}};
}

std::string Quoted(const std::string& text) { return std::string("\"").append(text).append("\""); }

}  // namespace

RunTracker::RunTracker(Engine::World& world, ObservingSettingsStore& store, ProgressPrinter& printer,
                       std::int32_t seed)
    : _world(world), _store(store), _printer(printer) {
    _summary.seed = seed;
    _storedCoins = store.GetInt(Game::Wallet::CoinsKey, 0);
    _summary.storedLevelFrom = store.GetInt(Game::LevelKey, 0);
    for (const UpgradeKey& upgrade : UpgradeKeys()) {
        _summary.upgrades.push_back({upgrade.unit, upgrade.track, 0, store.GetInt(upgrade.key, 0)});
    }
    // The listener holds this tracker's address, so the tracker has to stay where it is for as
    // long as the store may report writes.
    store.SetListener([this](const StoredWrite& write) { OnStoredWrite(write); });
}

void RunTracker::OnStoredWrite(const StoredWrite& write) {
    std::string line = "saved " + Quoted(write.key);
    if (const auto* number = std::get_if<std::int32_t>(&write.value)) {
        line += " = " + std::to_string(*number);
    } else if (const auto* text = std::get_if<std::string>(&write.value)) {
        line += " = " + Quoted(*text);
    } else {
        line = "deleted " + Quoted(write.key);
    }
    _printer.Line(_gameTicks, line);
    const auto* number = std::get_if<std::int32_t>(&write.value);
    // A deletion or a text value counts as 0, so deleting the coins key while 30 are stored adds
    // 30 to coinsSpent.
    const std::int32_t value = number ? *number : 0;
    if (write.key == Game::LevelKey) {
        // The exit gate of a completed level stores the next level, once per
        // level; at the top of the int range the number stays as it is.
        if (number) ++_summary.levelsCompleted;
    } else if (write.key == Game::Wallet::CoinsKey) {
        // With 10 coins known, a write of 25 adds 15 to coinsCollected, and a following write of 5
        // adds 20 to coinsSpent.
        if (value > _storedCoins) _summary.coinsCollected += value - _storedCoins;
        if (value < _storedCoins) _summary.coinsSpent += _storedCoins - value;
        _storedCoins = value;
    } else {
        const auto keys = UpgradeKeys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (write.key != keys[i].key) continue;
            UpgradeTally& tally = _summary.upgrades[i];
            // Only a rise is a purchase: from 2 to 4 adds 2. A fall just lowers the level that the
            // next rise is measured from.
            if (value > tally.storedLevel) tally.bought += value - tally.storedLevel;
            tally.storedLevel = value;
        }
    }
}

void RunTracker::AfterFrame(std::int64_t frames, std::int64_t gameTicks) {
    _summary.frames = frames;
    _summary.gameTicks = gameTicks;
    _gameTicks = gameTicks;
    ReadJournal();
    ReadScreen();
    // Lines printed from here until the next call carry the coming frame's end time: at 100000
    // ticks with frames of 20000, the journal and screen lines above print 100000 and the writes
    // that follow print 120000.
    _gameTicks = gameTicks + _frameTicks;
}

void RunTracker::ReadJournal() {
    Engine::SdkJournal& journal = _world.Sdk().Journal();
    for (const Engine::SdkRecord& record : journal.Records()) {
        const Engine::SdkValue* name = record.Field("name");
        const auto* text = name ? std::get_if<std::string>(name) : nullptr;
        if (!text) continue;
        ++_summary.journalRecords[*text];
        if (record.sdk != "progression" || record.call != "event") continue;
        const auto status = static_cast<Engine::ProgressionStatus>(std::get<std::int32_t>(*record.Field("status")));
        const std::size_t split = text->rfind('_');
        // The part after the last underscore: "restart_level_4" gives "4", and a name without one
        // is used whole.
        const std::string level = split == std::string::npos ? *text : text->substr(split + 1);
        switch (status) {
            case Engine::ProgressionStatus::Start:
                _printer.Line(_gameTicks, "level " + level + " started");
                break;
            case Engine::ProgressionStatus::Complete:
                _printer.Line(_gameTicks, "level " + level + " complete");
                break;
            case Engine::ProgressionStatus::Fail:
                _printer.Line(_gameTicks, "level " + level + " lost");
                break;
            case Engine::ProgressionStatus::Undefined:
                if (text->starts_with("restart_level_")) {
                    ++_summary.restarts;
                    _printer.Line(_gameTicks, "level " + level + " restarted");
                }
                break;
        }
    }
    // Cleared only after the loop has walked them, so that the next frame does not count the same
    // records again.
    journal.ClearRecords();
}

void RunTracker::ReadScreen() {
    // Found again by name after a reload left the handles empty.
    if (!_losePanel) {
        if (const Engine::GameObject* lose = _world.Find(Scene::Names::LosePanel)) {
            _losePanel = Engine::Ref<Game::UIController>(lose->GetComponent<Game::UIController>());
        }
    }
    if (!_boat) {
        if (const Engine::GameObject* boat = _world.Find(Scene::Names::Boat)) {
            _boat = Engine::Ref<Game::PlayerBehavior>(boat->GetComponent<Game::PlayerBehavior>());
        }
    }
    const bool loseShown = _losePanel && _losePanel->_canvasGroup && _losePanel->_canvasGroup->Alpha() > 0.0f;
    // Counts the change from hidden to shown, so a popup that stays up for many frames is one
    // loss.
    if (loseShown && !_loseShown) {
        ++_summary.losses;
        _printer.Line(_gameTicks, "the barge is destroyed: the lose popup shows");
    }
    _loseShown = loseShown;
    // A missing or inactive bar reads as not empty, which also rearms the count for the next time
    // the bar reaches zero.
    const Game::HealthBar* bar = _boat && _boat->_healthBar ? &*_boat->_healthBar : nullptr;
    const bool boatEmpty = bar && bar->_sliders && bar->GetGameObject().ActiveInHierarchy() &&
                           bar->_sliders->FillAmount() <= 0.0f;
    if (boatEmpty && !_boatEmpty) {
        ++_summary.knockOuts;
        _printer.Line(_gameTicks, "the boat is knocked out");
    }
    _boatEmpty = boatEmpty;
}

RunSummary RunTracker::FinalSummary() const {
    RunSummary summary = _summary;
    summary.storedLevelTo = _store.GetInt(Game::LevelKey, 0);
    summary.coinsKept = _store.GetInt(Game::Wallet::CoinsKey, 0);
    return summary;
}

}  // namespace Vestrel::Runner
