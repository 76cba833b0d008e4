// The target mark: a linear turn per Show, and the finder-driven marking of
// the current enemy with the previous one's mark hidden.
#include "gameplay/enemies/target_mark.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/enemies/mark.h"
#include "tests/gameplay/enemies/enemy_scene.h"

namespace Vestrel::Game::Testing {
namespace {

class MarkTest : public EnemyScene {
protected:
    // The finder and the marker sit on one object and are wired by hand. The mask lets through the
    // enemy layer alone and the view reaches 20 units, so towers placed 3 to 10 units away can be
    // found while those at 40 or 50 cannot.
    MarkTest() {
        Engine::GameObject& eye = world.CreateObject("Eye");
        finder = &eye.AddComponent<TargetFinder>();
        finder->_targetMask = MaskOf(Layer::EnemySide);
        finder->_viewLendth = 20.0f;
        marker = &eye.AddComponent<TargetMark>();
        marker->_targetFinder = Engine::Ref<TargetFinder>(finder);
    }
    Tower& AddTower(const std::string& name, Engine::Vector3 position) {
        return AddEnemy<Tower>(name, position, {.guns = 0});
    }
    static bool Shown(Enemy& enemy) { return enemy._mark->GetGameObject().ActiveSelf(); }
    static float Yaw(Enemy& enemy) { return enemy._mark->GetTransform().LocalEulerAngles().y; }

    TargetFinder* finder = nullptr;
    TargetMark* marker = nullptr;
};

TEST_F(MarkTest, ShowActivatesTheMarkAndTurnsItLinearlyOnceAroundInItsDuration) {
    // At 50 units the tower is beyond the finder's 20, so the turn measured here comes from the
    // explicit Show and not from the marker.
    Tower& tower = AddTower("Tower", {50, 0, 0});
    Mark& mark = *tower._mark;
    mark._duration = 0.8f;
    mark.Show();
    EXPECT_TRUE(mark.GetGameObject().ActiveSelf());
    EXPECT_TRUE(mark._spin.IsActive());
    // The times count from the start of the scene and do not add up: 200 of 800 ms is a quarter
    // turn, 90 degrees, and 400 ms is half, 180 degrees.
    RunUntil(Ms(200));
    EXPECT_NEAR(Yaw(tower), 90.0f, 0.05f);
    RunUntil(Ms(400));
    EXPECT_NEAR(Yaw(tower), 180.0f, 0.05f);
    RunUntil(Ms(800));
    EXPECT_FALSE(mark._spin.IsActive());
    // A finished turn may read as just under 360 or just over 0. Adding 1 before the modulo brings
    // both close to 1, for example 359.99 to 0.99 and 0.01 to 1.01.
    EXPECT_NEAR(std::fmod(Yaw(tower) + 1.0f, 360.0f), 1.0f, 0.05f) << "a full turn";
    mark.Hide();
    EXPECT_FALSE(mark.GetGameObject().ActiveSelf());
}

TEST_F(MarkTest, AHeldTargetsMarkShowsAndTurnsWithANewTurnEveryFrameThatEndsAfterItsDuration) {
    Tower& tower = AddTower("Tower", {5, 0, 0});
    Frames(1);
    EXPECT_EQ(marker->_currentTarget.Get(), &tower);
    EXPECT_TRUE(Shown(tower));
    const float before = Yaw(tower);
    Frames(10);
    EXPECT_NE(Yaw(tower), before) << "it turns";
    Frames(290);  // three turns' time
    // With one new turn a frame, each living for the duration, about duration / Frame turns
    // overlap once the first ones have ended. A 0.8 s turn with 0.02 s frames would hold about 40,
    // and the bounds allow one either way.
    const double perTurn = tower._mark->_duration / Frame;
    EXPECT_GE(world.Tweens().ActiveCount(), perTurn - 1);
    EXPECT_LE(world.Tweens().ActiveCount(), perTurn + 1) << "the turns end, so their number stays bounded";
}

TEST_F(MarkTest, ANewTargetHidesThePreviousMark) {
    Tower& far = AddTower("Far", {10, 0, 0});
    Frames(2);
    ASSERT_TRUE(Shown(far));
    Tower& near = AddTower("Near", {3, 0, 0});
    Frames(1);
    EXPECT_EQ(marker->_currentTarget.Get(), &near);
    EXPECT_EQ(marker->_lastTarget.Get(), &far);
    EXPECT_TRUE(Shown(near));
    EXPECT_FALSE(Shown(far));
}

TEST_F(MarkTest, ATargetThatIsNoEnemyHidesTheLastMarkAndShowsNone) {
    Tower& tower = AddTower("Tower", {10, 0, 0});
    Frames(2);
    // The barge passes the layer mask and is nearer than the tower, so the finder picks it, but it
    // is no Enemy. The current target therefore becomes null while the tower moves to the last
    // one.
    AddTarget("Barge", {2, 0, 0}, Layer::EnemySide);
    Frames(1);
    EXPECT_EQ(marker->_currentTarget.Get(), nullptr);
    EXPECT_EQ(marker->_lastTarget.Get(), &tower);
    EXPECT_FALSE(Shown(tower));
}

TEST_F(MarkTest, LosingEveryTargetLeavesTheLastMarkShown) {
    Tower& tower = AddTower("Tower", {10, 0, 0});
    Frames(2);
    // At 40 units the tower leaves the view and nothing replaces it. An empty finder result
    // changes neither the current target nor its mark.
    tower.GetTransform().SetPosition({40, 0, 0});
    Frames(3);
    EXPECT_TRUE(finder->GetTarget().IsEmpty());
    EXPECT_TRUE(Shown(tower));
    EXPECT_EQ(marker->_currentTarget.Get(), &tower);
}

TEST_F(MarkTest, ADeadTargetsMarkIsLeftAloneOnceTheFinderDropsIt) {
    Tower& first = AddTower("First", {3, 0, 0});
    Tower& second = AddTower("Second", {8, 0, 0});
    Frames(2);
    first.Die();  // layer 0: the finder no longer sees it
    Frames(1);
    EXPECT_EQ(marker->_currentTarget.Get(), &second);
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(second));
}

}  // namespace
}  // namespace Vestrel::Game::Testing
