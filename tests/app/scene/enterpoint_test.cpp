// The start-up entry through the default scene: the run after a loss and a
// restart, the stored level's layout and the upgraders before the menu, the
// order of the start as it runs, an incomplete scene, and the barge's death
// on camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/scene/scene_names.h"
#include "gameplay/entry/enterpoint.h"
#include "tests/app/scene/default_scene_fixture.h"

namespace Vestrel::Scene::Testing {
namespace {

// Loads the default scene and checks what its start-up does to the time scale, the level, the
// upgraders, the screens and the units. The start runs in the first step after a load, so after
// Load() it is already done. Tests that must change the scene beforehand register and load it
// themselves, look up `objects`, and only then step. StartOrderTest builds on this: it places
// probes between load and step and compares the order of their marks.
class EnterpointTest : public DefaultSceneTest {
protected:
    Engine::Button& ButtonAt(const std::string& path) { return OnScreen<Engine::Button>(path); }
    std::string TextAt(const std::string& path) { return OnScreen<Engine::Text>(path).GetText(); }
};

TEST_F(EnterpointTest, AfterALossAndARestartTheRunMovesAtScaleOneFromItsFirstFrame) {
    Load();
    ButtonAt(std::string(Names::MenuPanel) + "/" + Names::PlayButton).Click();
    RunFor(1.2f);
    objects.barge->Die();
    RunFor(3.0f);
    // The loss has stopped time by now, so the restart begins from a scale of 0, and the 1 read
    // below has to be set anew.
    ASSERT_FLOAT_EQ(world.Time().TimeScale(), 0.0f);
    ASSERT_TRUE(ButtonAt(std::string("PopUps/") + Names::LosePanel + "/" + Names::RestartButton).Click());
    // The restart brings new scene objects, so the references are looked up again before the step
    // that runs the new start.
    objects = FindSceneObjects(world);
    world.Step(Frame);
    EXPECT_FLOAT_EQ(world.Time().TimeScale(), 1.0f);
    // At scale 1 a frame moves the game's time by the full 0.02 s; at scale 0 it would not move at
    // all.
    const float before = Now();
    world.Step(Frame);
    EXPECT_NEAR(Now() - before, Frame, 1e-6f);
    EXPECT_EQ(Pieces().size(), 1u);
}

TEST_F(EnterpointTest, StoredLevelFiveGivesLayoutOneAndTheUpgradersShowTheStoredLevelsBeforeTheMenu) {
    // Stored levels count from 0 and are shown from 1: barge speed 3 reads "4/25", boat damage 2
    // reads "3/25", and the barge's health, not stored, reads "1/25". In the same way level 5 is
    // reported as start_level_6.
    Load([](Engine::SettingsStore& settings) {
        settings.SetInt("Level", 5);
        settings.SetInt("BargeSpeedLevel", 3);
        settings.SetInt("PlayerDamageLevel", 2);
    });
    EXPECT_EQ(LayoutOf(Newest()), "RedArmy1");
    const std::string barge = std::string(Names::BargeUpgradePanel) + "/";
    const std::string boat = std::string(Names::BoatUpgradePanel) + "/";
    EXPECT_EQ(TextAt(barge + Names::SpeedRow + "/" + Names::LevelText), "4/25");
    EXPECT_EQ(TextAt(barge + Names::SpeedRow + "/" + Names::PriceText), "24");
    EXPECT_EQ(TextAt(barge + Names::HealthRow + "/" + Names::LevelText), "1/25");
    EXPECT_EQ(TextAt(boat + Names::DamageRow + "/" + Names::LevelText), "3/25");
    EXPECT_EQ(TextAt(boat + Names::DamageRow + "/" + Names::PriceText), "15");
    EXPECT_FALSE(world.Find(Names::MenuPanel)->GetComponent<Game::UIController>()->IsNotShowed());
    EXPECT_EQ(ProgressionNames(), std::vector<std::string>{"start_level_6"});
}

TEST_F(EnterpointTest, TheStartSetsTimeScaleOneThenGeneratesBeforeTheMenuAndArmsTheUnits) {
    Load([](Engine::SettingsStore&) {});
    // Load() has already run one start. Setting 0 and loading again means the 1 read after the
    // step comes from the second start.
    world.Time().SetTimeScale(0.0f);
    world.LoadScene(DefaultSceneIndex);
    objects = FindSceneObjects(world);
    // Drops the lines of the first start, so that "GenerateLevel 0" must come from the second.
    log.Clear();
    world.Step(Frame);
    EXPECT_FLOAT_EQ(world.Time().TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("GenerateLevel 0"));
    EXPECT_TRUE(objects.barge->IsAlive());
    EXPECT_EQ(objects.barge->_enviroment.Get(), objects.enviroment.Get());
    EXPECT_EQ(objects.boat->_bargeBehavior.Get(), objects.barge.Get());
    // The upgrader holds its unit through the IUpgradable interface, so the barge's pointer is
    // converted to that type before the two are compared.
    EXPECT_EQ(objects.bargeUpgrader->_behavior.Get(), static_cast<Game::IUpgradable*>(objects.barge.Get()));
    EXPECT_EQ(objects.boatUpgrader->_behavior.Get(), static_cast<Game::IUpgradable*>(objects.boat.Get()));
}

// Calls `mark` when its object is switched on or off.
struct SwitchProbe : Engine::Component {
    // Empty until Probe() sets it and again after TearDown(), hence the test before each call.
    std::function<void()> mark;
    void OnEnable() override {
        if (mark) mark();
    }
    void OnDisable() override {
        if (mark) mark();
    }
};

// The start's steps as they happen. Four leave a mark of their own while they
// run: each upgrader shows its unit's first gun skin (switched off here
// beforehand), the level manager logs its first level, the boat hides its
// health bar, the barge hides its upgrade zone. The time scale and the
// screens leave none, so each is noted at the first mark after it.
class StartOrderTest : public EnterpointTest {
protected:
    // Loads without a step, so the start has not run when the probes go in; the test's own step
    // runs it.
    void SetUp() override {
        RegisterDefaultScene(world);
        world.LoadScene(DefaultSceneIndex);
        objects = FindSceneObjects(world);
        // Mark() recognises the time scale step by a scale of 1, so the scale must be something
        // else beforehand.
        world.Time().SetTimeScale(0.0f);
        Probe(*objects.barge->GetTransform().Find("Turret/Gun/Skin0"), "barge's upgrader", true);
        Probe(*objects.boat->GetTransform().Find("Turret0/Gun/Skin0"), "boat's upgrader", true);
        Probe(objects.boat->_healthBar->GetTransform(), "boat", false);
        Probe(objects.barge->_ugrader->GetTransform(), "barge", false);
        listener = world.Log().AddListener([this](const Engine::LogLine& line) {
            if (line.text.starts_with("GenerateLevel")) Mark("level manager");
        });
    }
    // The listener and the marks call back into this fixture, and `trace` is destroyed before the
    // base class's `world`. Both are cut off here, so that nothing the world does while it ends
    // can write to a trace that is gone.
    void TearDown() override {
        world.Log().RemoveListener(listener);
        for (const auto& probe : probes) {
            if (probe) probe->mark = nullptr;
        }
    }
    void Probe(Engine::Transform& node, const char* step, bool switchOffFirst) {
        // Done before the probe is added, so this switch leaves no mark and the first one comes
        // from the start.
        if (switchOffFirst) node.GetGameObject().SetActive(false);
        auto& probe = node.GetGameObject().AddComponent<SwitchProbe>();
        probe.mark = [this, step] { Mark(step); };
        probes.emplace_back(probe);
    }
    void Mark(const char* step) {
        // Listed in the expected order, because steps found done at the same mark are entered in
        // this order. For example, once the viewport has its player, the boat's mark enters
        // "screens" first and then "boat".
        const std::pair<const char*, bool> silent[] = {{"time scale 1", world.Time().TimeScale() == 1.0f},
                                                       {"screens", !objects.viewport->_player.IsEmpty()}};
        for (const auto& [name, done] : silent) {
            if (done && std::find(trace.begin(), trace.end(), name) == trace.end()) trace.emplace_back(name);
        }
        // Not checked for repeats, unlike the silent steps: a probe that fires twice shows up
        // twice and fails the comparison.
        trace.emplace_back(step);
    }

    std::vector<std::string> trace;
    std::vector<Engine::Ref<SwitchProbe>> probes;
    std::uint64_t listener = 0;
};

TEST_F(StartOrderTest, TimeScaleUpgradersLevelManagerScreensBoatThenBarge) {
    world.Step(Frame);
    EXPECT_EQ(trace, (std::vector<std::string>{"time scale 1", "barge's upgrader", "boat's upgrader", "level manager",
                                               "screens", "boat", "barge"}));
}

TEST_F(EnterpointTest, WithOneUpgraderTheSecondStepIsSkippedWithAnErrorLineAndTheRestRuns) {
    RegisterDefaultScene(world);
    world.LoadScene(DefaultSceneIndex);
    objects = FindSceneObjects(world);
    // Keeps the barge's upgrader and drops the boat's. It has to happen before the step, which
    // runs the start.
    world.Find(Names::Enterpoint)->GetComponent<Game::Enterpoint>()->_upgraders.resize(1);
    world.Step(Frame);
    EXPECT_EQ(ErrorLines("Enterpoint"), 1);
    EXPECT_EQ(objects.boatUpgrader->_behavior, nullptr);
    EXPECT_NE(objects.bargeUpgrader->_behavior, nullptr);
    EXPECT_EQ(Pieces().size(), 1u);
    EXPECT_TRUE(objects.barge->IsAlive());
}

TEST_F(EnterpointTest, WithoutTheLevelManagerItsStepsAreSkippedAndTheScreensStillCome) {
    RegisterDefaultScene(world);
    world.LoadScene(DefaultSceneIndex);
    objects = FindSceneObjects(world);
    world.Find(Names::Enterpoint)->GetComponent<Game::Enterpoint>()->_enviroment.Reset();
    world.Step(Frame);
    // The level manager's own step and the barge's.
    EXPECT_EQ(ErrorLines("Enterpoint"), 2);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_FALSE(world.Find(Names::MenuPanel)->GetComponent<Game::UIController>()->IsNotShowed());
    // The barge's step needs the level manager; with that step skipped the barge never comes
    // alive.
    EXPECT_FALSE(objects.barge->IsAlive());
}

TEST_F(EnterpointTest, TheBargesDeathSendsTheMainCameraToTheBargesPostInOneSecond) {
    Load();
    ButtonAt(std::string(Names::MenuPanel) + "/" + Names::PlayButton).Click();
    RunFor(2.0f);
    // Makes sure the camera was following, so that the false after the death is a real change.
    ASSERT_TRUE(objects.camera->IsFollowing());
    objects.barge->Die();
    // Read with no step in between: the camera stops following within the call to Die() itself.
    EXPECT_FALSE(objects.camera->IsFollowing());
    RunFor(1.0f);
    const Engine::Vector3 post = objects.barge->_cameraPosition->Position();
    EXPECT_EQ(objects.camera->GetTransform().Position(), post);
    // Two more seconds show that the camera stays at the post once it has arrived.
    RunFor(2.0f);
    EXPECT_EQ(objects.camera->GetTransform().Position(), post);
}

}  // namespace
}  // namespace Vestrel::Scene::Testing
