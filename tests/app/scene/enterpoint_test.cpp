// The start-up entry through the default scene: the run after a loss and a
// restart, the stored level's layout and the upgraders before the menu, the
// order of the start, an incomplete scene, and the barge's death on camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/scene_names.h"
#include "gameplay/entry/enterpoint.h"
#include "tests/app/scene/default_scene_fixture.h"

namespace Vestrel::Scene::Testing {
namespace {

// Both helpers look a control up anew by its slash-separated path on each call, so they work again
// after a reload without any stored pointer.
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
    // Asserted, not expected: if the loss had not stopped time, a scale of one after the restart
    // would prove nothing.
    ASSERT_FLOAT_EQ(world.Time().TimeScale(), 0.0f);
    ASSERT_TRUE(ButtonAt(std::string("PopUps/") + Names::LosePanel + "/" + Names::RestartButton).Click());
    // The restart replaces the scene's objects, so the pointers gathered before it must be looked
    // up again before they are used.
    objects = FindSceneObjects(world);
    world.Step(Frame);
    EXPECT_FLOAT_EQ(world.Time().TimeScale(), 1.0f);
    // A clock still held at scale zero would not advance at all, so the difference shows that time
    // really runs and not just that the property was reset.
    const float before = Now();
    world.Step(Frame);
    EXPECT_NEAR(Now() - before, Frame, 1e-6f);
    EXPECT_EQ(Pieces().size(), 1u);
}

TEST_F(EnterpointTest, StoredLevelFiveGivesLayoutOneAndTheUpgradersShowTheStoredLevelsBeforeTheMenu) {
    Load([](Engine::SettingsStore& settings) {
        settings.SetInt("Level", 5);
        settings.SetInt("BargeSpeedLevel", 3);
        settings.SetInt("PlayerDamageLevel", 2);
    });
    // Five stored levels over four layouts leave 5 % 4 = 1, hence RedArmy1.
    EXPECT_EQ(LayoutOf(Newest()), "RedArmy1");
    const std::string barge = std::string(Names::BargeUpgradePanel) + "/";
    const std::string boat = std::string(Names::BoatUpgradePanel) + "/";
    // Rows count from one, so stored level 3 reads 4. The price follows L * L + 4 * L + 3: 9 + 12
    // + 3 = 24 here, and 4 + 8 + 3 = 15 for damage level 2 below.
    EXPECT_EQ(TextAt(barge + Names::SpeedRow + "/" + Names::LevelText), "4/25");
    EXPECT_EQ(TextAt(barge + Names::SpeedRow + "/" + Names::PriceText), "24");
    EXPECT_EQ(TextAt(barge + Names::HealthRow + "/" + Names::LevelText), "1/25");
    EXPECT_EQ(TextAt(boat + Names::DamageRow + "/" + Names::LevelText), "3/25");
    EXPECT_EQ(TextAt(boat + Names::DamageRow + "/" + Names::PriceText), "15");
    EXPECT_FALSE(world.Find(Names::MenuPanel)->GetComponent<Game::UIController>()->IsNotShowed());
    // Event names count from one as well, so stored level 5 is reported as 6. Comparing the whole
    // list also rules out a second event.
    EXPECT_EQ(ProgressionNames(), std::vector<std::string>{"start_level_6"});
}

TEST_F(EnterpointTest, TheStartSetsTimeScaleOneThenGeneratesBeforeTheMenuAndArmsTheUnits) {
    Load([](Engine::SettingsStore&) {});
    // Scale zero is set before the reload so that the one seen later must come from the start
    // itself.
    world.Time().SetTimeScale(0.0f);
    world.LoadScene(DefaultSceneIndex);
    objects = FindSceneObjects(world);
    // Cleared after the load and before the first step, so the GenerateLevel line checked below
    // can only come from that step.
    log.Clear();
    world.Step(Frame);
    EXPECT_FLOAT_EQ(world.Time().TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("GenerateLevel 0"));
    EXPECT_TRUE(objects.barge->IsAlive());
    EXPECT_EQ(objects.barge->_enviroment.Get(), objects.enviroment.Get());
    EXPECT_EQ(objects.boat->_bargeBehavior.Get(), objects.barge.Get());
    EXPECT_EQ(objects.bargeUpgrader->_behavior.Get(), static_cast<Game::IUpgradable*>(objects.barge.Get()));
    EXPECT_EQ(objects.boatUpgrader->_behavior.Get(), static_cast<Game::IUpgradable*>(objects.boat.Get()));
}

TEST_F(EnterpointTest, WithOneUpgraderTheSecondStepIsSkippedWithAnErrorLineAndTheRestRuns) {
    RegisterDefaultScene(world);
    world.LoadScene(DefaultSceneIndex);
    objects = FindSceneObjects(world);
    // The edit has to sit between LoadScene and the first Step, because the start runs in that
    // step. Cutting the list to one keeps the barge's upgrader and drops the boat's, as the two
    // checks on _behavior show.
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
    // The barge becomes alive only through its own start step, which is skipped here together with
    // the level manager's.
    EXPECT_FALSE(objects.barge->IsAlive());
}

TEST_F(EnterpointTest, TheBargesDeathSendsTheMainCameraToTheBargesPostInOneSecond) {
    Load();
    ButtonAt(std::string(Names::MenuPanel) + "/" + Names::PlayButton).Click();
    RunFor(2.0f);
    // Without this the check after the death could pass on a camera that had never followed the
    // boat.
    ASSERT_TRUE(objects.camera->IsFollowing());
    objects.barge->Die();
    EXPECT_FALSE(objects.camera->IsFollowing());
    RunFor(1.0f);
    const Engine::Vector3 post = objects.barge->_cameraPosition->Position();
    // The comparison is exact, so the move has to end on the post itself, not near it. The two
    // further seconds show that nothing pulls the camera away again.
    EXPECT_EQ(objects.camera->GetTransform().Position(), post);
    RunFor(2.0f);
    EXPECT_EQ(objects.camera->GetTransform().Position(), post);
}

}  // namespace
}  // namespace Vestrel::Scene::Testing
