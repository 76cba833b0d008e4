// The follow camera on its own: the follow step's smoothing, the start glide,
// the saved pose and its return, the set-piece posts, the look-at turn and
// the two failures.
#include <gtest/gtest.h>

#include "engine/log/log_sink.h"
#include "engine/world/world.h"
#include "gameplay/camera/main_camera.h"
#include "gameplay/interfaces/i_camera_target.h"

namespace Vestrel::Game {
namespace {

using Engine::Vector3;

// One frame, one physics step.
constexpr float Step = 0.02f;

class TestCameraTarget : public Engine::Component, public ICameraTarget {
public:
    bool IsAlive() const override { return alive; }
    // Both bases declare GetTransform, so this override settles which one is meant. The
    // Component:: qualifier is needed, as an unqualified call would call this method again without
    // end.
    Engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    bool alive = true;
};

class MainCameraTest : public ::testing::Test {
protected:
    // Leaves the target unset and following untouched, so each test chooses its own starting
    // state. The glide of 1 second lasts 50 frames of 0.02 seconds.
    MainCameraTest() {
        camera._startPointPosition = Engine::Ref<Engine::Transform>(startPoint.GetTransform());
        camera._startPointRotation = {50.0f, 0.0f, 0.0f};
        camera._moveToStartPointDuration = 1.0f;
        camera._followSmooth = 0.1f;
        startPoint.GetTransform().SetPosition({0.0f, 20.0f, -10.0f});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(Step);
    }
    Engine::Transform& Own() { return camera.GetTransform(); }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }
    Engine::GameObject& Post(Vector3 position, Vector3 euler) {
        Engine::GameObject& post = world.CreateObject("Post");
        post.GetTransform().SetPosition(position);
        post.GetTransform().SetEulerAngles(euler);
        return post;
    }

    Engine::World world;
    // Declared before the camera so that lines written while the camera is being created are
    // captured too.
    Engine::LogCapture log{world.Log()};
    MainCamera& camera = world.CreateObject("MainCamera").AddComponent<MainCamera>();
    TestCameraTarget& target = world.CreateObject("Target").AddComponent<TestCameraTarget>();
    Engine::GameObject& startPoint = world.CreateObject("StartPoint");
};

// The target stands at the origin, and each step closes a tenth of the remaining gap: -10 + 0.1 x
// 10 = -9, then -9 + 0.1 x 9 = -8.1.
TEST_F(MainCameraTest, SmoothingPointOneClosesOneThenPointNineOfTenUnits) {
    Own().SetPosition({0.0f, 0.0f, -10.0f});
    camera.SetTarget(target);
    // Set directly rather than through FollowTarget, which would also start a turn.
    camera._canFollowing = true;
    Frames(1);
    EXPECT_NEAR(Own().Position().z, -9.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(Own().Position().z, -8.1f, 1e-4f);
}

struct SmoothCase {
    float smooth;
    float zAfterOneStep;
};

class FollowSmoothTest : public MainCameraTest, public ::testing::WithParamInterface<SmoothCase> {};

// The gap from z -10 to the goal is 12 units. Smoothing 0.5 covers 6 of them and ends at -4.
// Unclamped, 1.5 would overshoot to 8 and -0.5 would back away to -16; clamped, they land on the
// goal and stay put.
TEST_P(FollowSmoothTest, SmoothingIsClampedToZeroToOne) {
    Own().SetPosition({0.0f, 0.0f, -10.0f});
    camera._followSmooth = GetParam().smooth;
    camera._followOffset = {0.0f, 0.0f, 2.0f};
    camera.SetTarget(target);
    camera._canFollowing = true;
    Frames(1);
    EXPECT_NEAR(Own().Position().z, GetParam().zAfterOneStep, 1e-4f);
}

// The goal is the target plus the offset: z 2.
INSTANTIATE_TEST_SUITE_P(Smoothing, FollowSmoothTest,
                         ::testing::Values(SmoothCase{1.0f, 2.0f}, SmoothCase{1.5f, 2.0f}, SmoothCase{0.0f, -10.0f},
                                           SmoothCase{-0.5f, -10.0f}, SmoothCase{0.5f, -4.0f}));

TEST_F(MainCameraTest, ATargetThatIsNotAliveOrGoneFreezesTheCamera) {
    Own().SetPosition({0.0f, 0.0f, -10.0f});
    camera.SetTarget(target);
    camera._canFollowing = true;
    target.alive = false;
    Frames(3);
    EXPECT_FLOAT_EQ(Own().Position().z, -10.0f);
    // Following is still switched on here, so the follow step itself has to cope with a target
    // that no longer exists.
    world.Destroy(target.GetGameObject());
    Frames(3);
    EXPECT_FLOAT_EQ(Own().Position().z, -10.0f);
}

// The first 25 frames are half a second, enough for the turn but not for the move. At the end the
// camera still reads the start point exactly: a single follow step toward the target at the origin
// would already have pulled y from 20 to 18.
TEST_F(MainCameraTest, TheStartGlideTurnsInHalfTheTimeAndSwitchesFollowingOnWhenTheMoveCompletes) {
    camera.SetTarget(target);
    camera.MoveToStartPoint({});
    EXPECT_FALSE(camera.IsFollowing());
    Frames(25);
    ExpectNear(Own().EulerAngles(), {50.0f, 0.0f, 0.0f});
    EXPECT_FALSE(camera.IsFollowing());
    Frames(25);
    EXPECT_TRUE(camera.IsFollowing());
    ExpectNear(Own().Position(), {0.0f, 20.0f, -10.0f});
}

TEST_F(MainCameraTest, BothFailuresWriteTheirErrorLineAndChangeNothing) {
    Own().SetPosition({1.0f, 2.0f, 3.0f});
    camera.MoveToStartPoint({});
    camera.MoveToTempPosition(1.0f, {});
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Set Camera Target before use it");
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[1].text, "TempPosition is not set");
    EXPECT_EQ(log.Lines()[1].level, Engine::LogLevel::Error);
    // No tween may have been started. The 60 frames that follow outlast a glide of 1 second, so a
    // movement begun by mistake would show in the position.
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
    Frames(60);
    ExpectNear(Own().Position(), {1.0f, 2.0f, 3.0f});
    EXPECT_FALSE(camera.IsFollowing());
}

// MoveToPosition saves the pose before it moves, here height 5 and a pitch of 30. The return
// therefore ends at {10, 5, 30}: x and z from the post, y from the saved pose. Following was on at
// the start, but the return does not switch it back on.
TEST_F(MainCameraTest, TheReturnRestoresTheSavedHeightAndRotationButKeepsXAndZ) {
    Own().SetPosition({1.0f, 5.0f, 2.0f});
    Own().SetEulerAngles({30.0f, 0.0f, 0.0f});
    camera._canFollowing = true;
    Engine::GameObject& post = Post({10.0f, 20.0f, 30.0f}, {60.0f, 90.0f, 0.0f});
    camera.MoveToPosition(post.GetTransform(), 1.0f, {});
    EXPECT_FALSE(camera.IsFollowing());
    Frames(50);
    ExpectNear(Own().Position(), {10.0f, 20.0f, 30.0f});
    camera.MoveToTempPosition(1.0f, {});
    Frames(50);
    ExpectNear(Own().Position(), {10.0f, 5.0f, 30.0f});
    ExpectNear(Own().EulerAngles(), {30.0f, 0.0f, 0.0f});
    EXPECT_FALSE(camera.IsFollowing());
}

TEST_F(MainCameraTest, MoveToPositionCompletesTheRunningGlideFirstSoItsCompletionFires) {
    camera.SetTarget(target);
    camera.MoveToStartPoint({});
    // Five frames are a tenth of the glide, so it is still running when the post is requested.
    Frames(5);
    Engine::GameObject& post = Post({10.0f, 20.0f, 30.0f}, {0.0f, 0.0f, 0.0f});
    camera.MoveToPosition(post.GetTransform(), 1.0f, {});
    // The glide's completion ran inside the call and switched following on.
    EXPECT_TRUE(camera.IsFollowing());
    // The saved pose is where the glide had got to, before the snap.
    EXPECT_GT(camera._tempPosition.SqrMagnitude(), 0.0f);
}

TEST_F(MainCameraTest, APostRequestedDuringTheStartGlideLetsTheGlideSwitchFollowingBackOn) {
    camera.SetTarget(target);
    camera.MoveToStartPoint({});
    Frames(5);
    Engine::GameObject& post = Post({10.0f, 20.0f, 30.0f}, {0.0f, 0.0f, 0.0f});
    camera.MoveToCameraPosiion(post.GetTransform(), 1.0f);
    EXPECT_FALSE(camera.IsFollowing());
    // The glide was left running and had 45 frames to go, so these 50 carry it past its end, where
    // its completion undoes the switch-off made by the request.
    Frames(50);
    EXPECT_TRUE(camera.IsFollowing());
}

TEST_F(MainCameraTest, AMoveToAPostTurnsAndMovesThereWithFollowingOff) {
    camera._canFollowing = true;
    Engine::GameObject& post = Post({4.0f, 12.0f, -6.0f}, {45.0f, 180.0f, 0.0f});
    camera.MoveToCameraPosiion(post.GetTransform(), 1.0f);
    EXPECT_FALSE(camera.IsFollowing());
    Frames(50);
    ExpectNear(Own().Position(), {4.0f, 12.0f, -6.0f});
    // Compared with the angles read back from the post, not the ones passed in, because one
    // rotation can be written as several sets of Euler angles.
    ExpectNear(Own().EulerAngles(), post.GetTransform().EulerAngles());
}

TEST_F(MainCameraTest, FollowTargetFollowsAtOnceBeforeItsTurnCompletes) {
    Own().SetPosition({0.0f, 0.0f, -10.0f});
    camera.SetTarget(target);
    camera.FollowTarget();
    EXPECT_TRUE(camera.IsFollowing());
    Frames(1);
    EXPECT_NEAR(Own().Position().z, -9.0f, 1e-4f);
    // The turn is still in progress after a frame in which the camera has already moved.
    EXPECT_GT(world.Tweens().ActiveCount(), 0u);
}

// Smoothing 1 reaches the goal in one step. The camera starts at the goal for a target at the
// origin, so the 5 units along x come from moving the target after the call.
TEST_F(MainCameraTest, FollowTargetWithATargetTakesItAndTheOffset) {
    camera._followOffset = {0.0f, 3.0f, 0.0f};
    Own().SetPosition({0.0f, 3.0f, 0.0f});
    camera._followSmooth = 1.0f;
    camera.FollowTarget(target);
    target.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Frames(1);
    ExpectNear(Own().Position(), {5.0f, 3.0f, 0.0f});
}

TEST_F(MainCameraTest, TheLookAtTurnClosesOnTheNodeUntilStopped) {
    Engine::GameObject& node = Post({10.0f, 0.0f, 0.0f}, {});
    camera.StartLookAtTarget(node.GetTransform());
    Frames(100);
    EXPECT_NEAR(Own().Forward().x, 1.0f, 1e-2f);
    camera.StopLookAtTarget();
    // The node jumps to the opposite side. Had the turn still been running, these 20 frames would
    // have swung the camera away from +x.
    node.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
    Frames(20);
    EXPECT_NEAR(Own().Forward().x, 1.0f, 1e-2f);
    // Started again it turns toward the moved node; a destroyed node ends it.
    camera.StartLookAtTarget(node.GetTransform());
    Frames(10);
    EXPECT_LT(Own().Forward().x, 1.0f - 1e-2f);
    // Nothing is checked after this; the test asks only that the steps run without the node.
    world.Destroy(node);
    Frames(3);
}

}  // namespace
}  // namespace Vestrel::Game
