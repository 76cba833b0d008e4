// The screens and the camera through the default scene: the tutorials across
// a restart through the lose popup (a real reload), and the follow camera's
// pace against frames shorter than the physics step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/scene/scene_names.h"
#include "tests/app/scene/default_scene_fixture.h"

namespace Vestrel::Scene::Testing {
namespace {

using Engine::Vector3;

class ScreensTest : public DefaultSceneTest {
protected:
    bool Click(const std::string& path) { return OnScreen<Engine::Button>(path).Click(); }
    bool Play() { return Click(std::string(Names::MenuPanel) + "/" + Names::PlayButton); }
    // The barge dies, the lose popup comes, and its restart reloads the scene.
    void LoseAndRestart() {
        objects.barge->Die();
        RunFor(3.0f);
        ASSERT_TRUE(Click(std::string("PopUps/") + Names::LosePanel + "/" + Names::RestartButton));
        objects = FindSceneObjects(world);
        world.Step(Frame);
    }
    bool Shown(const Engine::Ref<Game::UIController>& panel) { return !panel->IsNotShowed(); }
    bool UpgradeTutorialShown() {
        Game::Viewport& viewport = *objects.viewport;
        EXPECT_EQ(Shown(viewport._upgradeTutorial), viewport._upgradeArrowTip->ActiveSelf());
        return Shown(viewport._upgradeTutorial);
    }
};

TEST_F(ScreensTest, TheUpgradeTutorialComesBackOnEveryPlayUntilAPanelOpensAndTheFirstRunOneShowsOnce) {
    Load([](Engine::SettingsStore& settings) { settings.SetInt("Coins", 5); });
    EXPECT_FALSE(UpgradeTutorialShown());
    ASSERT_TRUE(Play());
    EXPECT_TRUE(Shown(objects.viewport->_tutorial));
    world.Step(Frame);
    EXPECT_TRUE(UpgradeTutorialShown());
    // It outlasts the first-run tutorial's five seconds.
    RunFor(6.0f);
    EXPECT_FALSE(Shown(objects.viewport->_tutorial));
    EXPECT_TRUE(UpgradeTutorialShown());

    LoseAndRestart();
    EXPECT_FALSE(UpgradeTutorialShown());
    ASSERT_TRUE(Play());
    world.Step(Frame);
    EXPECT_FALSE(Shown(objects.viewport->_tutorial));
    EXPECT_TRUE(UpgradeTutorialShown());
    RunFor(6.0f);
    EXPECT_TRUE(UpgradeTutorialShown());
    objects.boatUpgrader->Show();
    EXPECT_FALSE(UpgradeTutorialShown());
    EXPECT_EQ(world.Settings().GetString("UpgradeTutorial"), "Complite");
}

TEST_F(ScreensTest, TheCameraClosesATenthOfTheGapOncePerPhysicsStepWhateverTheFrameLength) {
    Load();
    ASSERT_TRUE(Play());
    RunFor(2.0f);
    ASSERT_TRUE(objects.camera->IsFollowing());
    Engine::Transform& camera = objects.camera->GetTransform();
    Engine::Transform& boat = objects.boat->GetTransform();
    boat.SetPosition(boat.Position() + Vector3{0.0f, 0.0f, 10.0f});
    const float goal = boat.Position().z + SceneTunables{}.cameraFollowOffset.z;
    const double gap = goal - camera.Position().z;
    // 40 frames of 5 ms are 10 physics steps of 20 ms.
    int moves = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const Vector3 before = camera.Position();
        world.Step(0.005f);
        if (camera.Position() != before) ++moves;
    }
    EXPECT_EQ(moves, 10);
    EXPECT_NEAR(goal - camera.Position().z, gap * std::pow(0.9, 10), 1e-3);
}

}  // namespace
}  // namespace Vestrel::Scene::Testing
