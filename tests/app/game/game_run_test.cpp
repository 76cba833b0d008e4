// Whole runs of the game in this process, against the default scene and the
// bot: levels through the gates from a fresh store, progress carried across
// runs, a loss and its restart, and the same summary from the same seed. The
// store is reopened and the journal parsed back to check.
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scene/default_scene.h"
#include "app/scene/scene_names.h"
#include "engine/settings/sqlite_settings_store.h"
#include "engine/ui/text.h"
#include "gameplay/screens/ui_controller.h"
#include "tests/app/game/binary_process.h"
#include "tests/app/game/game_run_support.h"

namespace Vestrel::Runner::Testing {
namespace {

using Vestrel::Testing::TemporaryDirectory;

constexpr const char* UpgradeKeys[] = {"BargeHealthLevel", "BargeSpeedLevel", "BargeDamageLevel",
                                       "PlayerHealthLevel", "PlayerSpeedLevel", "PlayerDamageLevel"};

std::int32_t UpgradesStored(const Engine::SettingsStore& store) {
    std::int32_t total = 0;
    for (const char* key : UpgradeKeys) total += store.GetInt(key, 0);
    return total;
}

std::int64_t Count(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
}

TEST(GameRunTest, FromAFreshStoreTheBotCompletesThreeLevelsThroughTheGates) {
    TemporaryDirectory directory;
    const RunnerOptions options = OptionsIn(directory, 3, 600.0);
    const RunResult run = RunInProcess(options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SummaryRow(run.out, "levels completed"), "3");
    EXPECT_EQ(SummaryRow(run.out, "stored level"), "0 -> 3");

    Engine::SqliteSettingsStore store(options.settingsPath);
    EXPECT_FALSE(store.RecoveryReport());
    EXPECT_EQ(store.GetInt("Level", -1), 3);
    EXPECT_GT(UpgradesStored(store), 0);

    const auto runs = JournalRuns(options.analyticsPath);
    ASSERT_EQ(runs.size(), 1u);
    const std::vector<std::string> names = ProgressionNames(runs[0]);
    for (const char* start : {"start_level_1", "start_level_2", "start_level_3", "start_level_4"}) {
        EXPECT_EQ(Count(names, start), 1) << start;
    }
    for (const char* complete : {"complite_level_1", "complite_level_2", "complite_level_3"}) {
        EXPECT_EQ(Count(names, complete), 1) << complete;
    }
    EXPECT_EQ(names.front(), "start_level_1");
    EXPECT_EQ(names.back(), "start_level_4");
    EXPECT_EQ(Count(names, "fail_level_1"), 0);

    // Coins came from the enemies: more were collected than the store keeps.
    const std::int64_t collected = std::stoll(SummaryRow(run.out, "coins collected").value_or("0"));
    const std::int64_t spent = std::stoll(SummaryRow(run.out, "coins spent").value_or("0"));
    EXPECT_GT(collected, 0);
    EXPECT_GT(spent, 0);
    EXPECT_EQ(collected - spent, store.GetInt("Coins", -1));
    EXPECT_EQ(SummaryRow(run.out, "coins kept"), std::to_string(store.GetInt("Coins", -1)));

    // Every stored key's last progress line is the value the store holds.
    for (const char* key : UpgradeKeys) {
        std::string last = "0";
        for (const std::string& line : Lines(run.out)) {
            const std::string mark = std::string("saved \"") + key + "\" = ";
            if (const std::size_t at = line.find(mark); at != std::string::npos) last = line.substr(at + mark.size());
        }
        EXPECT_EQ(last, std::to_string(store.GetInt(key, 0))) << key;
    }
    EXPECT_NE(run.out.find("] level 3 complete\n"), std::string::npos);
}

// What the screen shows once the scene's start hooks ran.
struct ShownAtStart {
    std::string coins;
    std::vector<std::string> boatRows;
    std::vector<std::string> bargeRows;
};

ShownAtStart ReadShownAtStart(const Engine::World& world) {
    ShownAtStart shown;
    shown.coins = world.Find(Scene::Names::CoinText)->GetComponent<Engine::Text>()->GetText();
    for (const auto& [panelName, rows] : {std::pair{Scene::Names::BoatUpgradePanel, &shown.boatRows},
                                          std::pair{Scene::Names::BargeUpgradePanel, &shown.bargeRows}}) {
        const Engine::Transform& panel = world.Find(panelName)->GetTransform();
        for (const char* row : {Scene::Names::HealthRow, Scene::Names::SpeedRow, Scene::Names::DamageRow}) {
            rows->push_back(panel.Find(row)->Find(Scene::Names::LevelText)->GetGameObject().GetComponent<Engine::Text>()->GetText());
        }
    }
    return shown;
}

TEST(GameRunTest, ASecondRunGoesOnFromTheStoredLevelWithTheUpgradesAndCoinsOfTheFirst) {
    TemporaryDirectory directory;
    RunnerOptions options = OptionsIn(directory, 2, 600.0);
    const RunResult first = RunInProcess(options);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(SummaryRow(first.out, "stored level"), "0 -> 2");
    std::int32_t coins = 0;
    std::vector<std::string> boatLevels;
    std::vector<std::string> bargeLevels;
    {
        Engine::SqliteSettingsStore store(options.settingsPath);
        coins = store.GetInt("Coins", 0);
        ASSERT_GT(UpgradesStored(store), 0);
        // A row shows the stored level plus one, over the top level.
        const std::string top = std::string("/").append(std::to_string(Scene::SceneTunables{}.maxUpgradeLevel));
        for (const char* key : {"PlayerHealthLevel", "PlayerSpeedLevel", "PlayerDamageLevel"}) {
            boatLevels.push_back(std::to_string(store.GetInt(key, 0) + 1) + top);
        }
        for (const char* key : {"BargeHealthLevel", "BargeSpeedLevel", "BargeDamageLevel"}) {
            bargeLevels.push_back(std::to_string(store.GetInt(key, 0) + 1) + top);
        }
    }
    EXPECT_EQ(SummaryRow(first.out, "coins kept"), std::to_string(coins));

    options.levels = 1;
    std::optional<ShownAtStart> shown;
    const RunResult second = RunInProcess(options, {}, [&](const Engine::World& world) {
        if (!shown) shown = ReadShownAtStart(world);
    });
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->coins, std::to_string(coins));
    EXPECT_EQ(shown->boatRows, boatLevels);
    EXPECT_EQ(shown->bargeRows, bargeLevels);
    EXPECT_EQ(SummaryRow(second.out, "stored level"), "2 -> 3");

    const auto runs = JournalRuns(options.analyticsPath);
    ASSERT_EQ(runs.size(), 2u);
    const std::vector<std::string> names = ProgressionNames(runs[1]);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "start_level_3");
    EXPECT_EQ(Count(names, "complite_level_3"), 1);
    EXPECT_EQ(Count(names, "start_level_1"), 0);
}

TEST(GameRunTest, AWeakBargeIsLostAndTheBotRestartsTheSameLevelAtFullSpeedWithItsCoins) {
    TemporaryDirectory directory;
    RunnerOptions options = OptionsIn(directory, 1, 90.0);
    Scene::SceneTunables weak;
    // The barge dies at the first hit, and the player's side cannot hurt the enemies.
    weak.bargeHealth = 1.0f;
    weak.boatGun.damage = 0.0f;
    weak.bargeGun.damage = 0.0f;
    weak.helicopterGun.damage = 0.0f;
    {
        // A stored level and a balance the restart must keep.
        Engine::SqliteSettingsStore store(options.settingsPath);
        store.SetInt("Level", 1);
        store.SetInt("Coins", 5);
    }
    bool popupSeen = false;
    bool frozenWhileShown = true;
    int reloadsSeen = 0;
    int framesSinceReload = -1;
    bool restartedAtFullSpeed = false;
    std::string coinsAfterRestart;
    // A handle to the lose popup reads empty once the restart's reload destroyed it.
    Engine::Ref<Engine::GameObject> losePanel;
    const RunResult run = RunInProcess(options, weak, [&](const Engine::World& world) {
        if (framesSinceReload >= 0 && ++framesSinceReload == 2) {
            // The new scene's start hooks have run.
            restartedAtFullSpeed = world.Time().TimeScale() == 1.0f;
            coinsAfterRestart = world.Find(Scene::Names::CoinText)->GetComponent<Engine::Text>()->GetText();
        }
        if (!losePanel) {
            if (popupSeen) {
                ++reloadsSeen;
                framesSinceReload = 0;
            }
            if (Engine::GameObject* lose = world.Find(Scene::Names::LosePanel)) losePanel = Engine::Ref<Engine::GameObject>(*lose);
        }
        const auto* panel = losePanel ? losePanel->GetComponent<Game::UIController>() : nullptr;
        if (panel && panel->_canvasGroup && panel->_canvasGroup->Alpha() > 0.0f) {
            popupSeen = true;
            frozenWhileShown = frozenWhileShown && world.Time().TimeScale() == 0.0f;
        }
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(popupSeen);
    EXPECT_TRUE(frozenWhileShown);
    EXPECT_GE(reloadsSeen, 1);
    EXPECT_TRUE(restartedAtFullSpeed);
    EXPECT_GE(std::stoi(SummaryRow(run.out, "losses").value_or("0")), 1);
    EXPECT_GE(std::stoi(SummaryRow(run.out, "restarts").value_or("0")), 1);

    const auto runs = JournalRuns(options.analyticsPath);
    ASSERT_EQ(runs.size(), 1u);
    const std::vector<std::string> names = ProgressionNames(runs[0]);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "start_level_2");
    EXPECT_EQ(names[1], "fail_level_2");
    // restartLevel carries the stored level, and the new run starts it again.
    EXPECT_EQ(names[2], "restart_level_2");
    EXPECT_EQ(names[3], "start_level_2");
    Engine::SqliteSettingsStore store(options.settingsPath);
    EXPECT_EQ(store.GetInt("Level", -1), 1);
    // The balance shown after the reload is the stored one, the 5 coins included.
    ASSERT_FALSE(coinsAfterRestart.empty());
    EXPECT_GE(std::stoi(coinsAfterRestart), 5);
}

TEST(GameRunTest, OneSeedGivesTheSameSummaryTwiceAndAnotherSeedAnotherOne) {
    std::vector<std::string> summaries;
    for (const std::int32_t seed : {1, 1, 3}) {
        TemporaryDirectory directory;
        RunnerOptions options = OptionsIn(directory, 1, 120.0);
        options.seed = seed;
        options.quiet = true;
        const RunResult run = RunInProcess(options);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, SummaryOf(run.out)) << "a quiet run prints the summary only";
        summaries.push_back(run.out);
    }
    EXPECT_EQ(summaries[0], summaries[1]);
    // Beyond its own seed line.
    const auto withoutSeed = [](std::string summary) {
        const std::size_t line = summary.find("seed");
        return summary.erase(line, summary.find('\n', line) - line);
    };
    EXPECT_NE(withoutSeed(summaries[0]), withoutSeed(summaries[2]));
}

TEST(GameRunTest, AVerboseRunAddsTheGamesLogLinesAsProgressLines) {
    TemporaryDirectory directory;
    RunnerOptions options = OptionsIn(directory, 1, 2.0);
    const RunResult plain = RunInProcess(options);
    options.verbose = true;
    const RunResult verbose = RunInProcess(options);
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_EQ(plain.out.find("] log: "), std::string::npos);
    EXPECT_NE(verbose.out.find("] log: GenerateLevel 0\n"), std::string::npos) << verbose.out;
    EXPECT_EQ(SummaryOf(verbose.out), SummaryOf(plain.out));
}

TEST(GameRunTest, AJournalOrStoreThatCannotBeOpenedEndsTheRunWithStatusOne) {
    TemporaryDirectory directory;
    RunnerOptions journal = OptionsIn(directory, 1, 10.0);
    journal.analyticsPath = directory / "no-such-folder" / "analytics.jsonl";
    RunResult run = RunInProcess(journal);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("analytics.jsonl cannot be opened: " + std::string(std::strerror(ENOENT))), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");

    RunnerOptions store = OptionsIn(directory, 1, 10.0);
    store.settingsPath = directory.Path();
    run = RunInProcess(store);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is a directory"), std::string::npos) << run.err;
}

// A limit on the size of the files this process writes, as a full disk
// would set one: writes past it fail (with the signal they would raise
// ignored) until the scope ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_before);
        _signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _signalBefore);
    }

private:
    rlimit _before{};
    void (*_signalBefore)(int) = nullptr;
};

TEST(GameRunTest, AJournalThatFillsUpMidRunEndsTheRunWithStatusOneAndKeepsWholeLines) {
    // A first run shows where the journal's lines fall; the second, from a
    // fresh store on the same files, writes the same lines and runs out of
    // room inside its eleventh, when the first level completes. The journal's
    // history (the first run's lines over and over) puts the limit far above
    // what the store's files need.
    TemporaryDirectory directory;
    const RunnerOptions options = OptionsIn(directory, 1, 60.0);
    ASSERT_EQ(RunInProcess(options).status, 0);
    std::filesystem::remove(options.settingsPath);
    const std::string firstRun = ReadWholeFile(options.analyticsPath);
    const std::vector<std::string> lines = Lines(firstRun);
    ASSERT_GT(lines.size(), 11u);
    std::string history;
    while (history.size() < 16u << 20) history += firstRun;
    std::ofstream(options.analyticsPath, std::ios::binary) << history;
    std::string fitting = history;
    for (std::size_t i = 0; i < 10; ++i) fitting += lines[i] + "\n";
    const std::int64_t failingFrame = Json::parse(lines[10])["frame"].get<std::int64_t>();
    ASSERT_GT(failingFrame, 60);

    RunResult run;
    {
        const FileSizeLimit limit(fitting.size() + lines[10].size() / 2);
        run = RunInProcess(options);
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the analytics journal could not be written"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(options.analyticsPath.string()), std::string::npos) << run.err;
    EXPECT_EQ(SummaryRow(run.out, "frames"), std::to_string(failingFrame)) << run.out;
    // Nothing of the line that did not fit stays behind.
    const std::string kept = ReadWholeFile(options.analyticsPath);
    EXPECT_TRUE(kept == fitting) << kept.size() << " bytes kept where " << fitting.size() << " fit";
}

TEST(GameRunTest, ADamagedStoreIsMovedAsideReportedAndTheRunGoesOnWithAFreshOne) {
    TemporaryDirectory directory;
    const RunnerOptions options = OptionsIn(directory, 1, 5.0);
    std::ofstream(options.settingsPath) << "this is not a database, only some text that fills a page";
    const RunResult run = RunInProcess(options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("moved to"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(options.settingsPath.string() + ".damaged-1"));
    EXPECT_EQ(SummaryRow(run.out, "stored level"), "0 -> 0");
}

}  // namespace
}  // namespace Vestrel::Runner::Testing
