/*
 * Checks that a follower carries its object along a path by advancing a travelled distance each
 * frame and placing the object at that distance. The fixture gives it a straight path of 100 units
 * and a speed of 5, so each 0.02 s frame covers 0.1 units. Movement needs CanMove set and
 * isShooting clear. When the path is replaced, the PathUpdated event makes the follower work out
 * its distance anew, from where it stands.
 */
#include "gameplay/river/path_follower.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/world/world.h"

namespace Vestrel::Game {
namespace {

using namespace Engine;

constexpr float Frame = 0.02f;

struct FollowerFixture : ::testing::Test {
    World world;
    PathCreator& creator = world.CreateObject("Path").AddComponent<PathCreator>();
    GameObject& barge = world.CreateObject("Barge");
    PathFollower& follower = barge.AddComponent<PathFollower>();

    void SetUp() override {
        BezierPath straight(std::vector<Vector3>{{0, 0, 0}, {0, 0, 100}});
        // The angle of 90 degrees turns the path's frames upright, which the checks of the barge's
        // Up rely on.
        straight.SetGlobalNormalsAngle(90.0f);
        creator.SetBezierPath(straight);
        follower.pathCreator = Ref<PathCreator>(creator);
        follower.speed = 5.0f;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(Frame);
    }
};

TEST_F(FollowerFixture, MovesAtItsSpeedAlongThePathUpright) {
    follower.CanMove = true;
    // 50 frames of 0.02 s at speed 5 make 5 units.
    Frames(50);
    EXPECT_NEAR(follower.distanceTravelled, 5.0f, 1e-3f);
    EXPECT_NEAR(barge.GetTransform().Position().z, 5.0f, 1e-3f);
    EXPECT_EQ(barge.GetTransform().Up(), (Vector3{0, 1, 0}));
    EXPECT_EQ(barge.GetTransform().Forward(), (Vector3{0, 0, 1}));
}

TEST_F(FollowerFixture, KeepsItsDistanceWhileShootingOrHeld) {
    follower.CanMove = true;
    Frames(10);
    const float distance = follower.distanceTravelled;
    const Vector3 position = barge.GetTransform().Position();
    // Shooting and the cleared CanMove are tried one after the other, since either alone must hold
    // the barge. The distance is kept meanwhile, so it moves on from the same place.
    follower.isShooting = true;
    Frames(20);
    EXPECT_EQ(follower.distanceTravelled, distance);
    EXPECT_EQ(barge.GetTransform().Position(), position);
    follower.isShooting = false;
    follower.CanMove = false;
    Frames(20);
    EXPECT_EQ(follower.distanceTravelled, distance);
    EXPECT_EQ(barge.GetTransform().Position(), position);
    follower.CanMove = true;
    Frames(1);
    EXPECT_GT(follower.distanceTravelled, distance);
}

TEST_F(FollowerFixture, ContinuesFromWhereItStandsWhenThePathIsReplaced) {
    follower.CanMove = true;
    Frames(100);  // 10 units along
    const Vector3 standing = barge.GetTransform().Position();
    // The new path starts behind the barge and bends through where it stands.
    creator.SetBezierPath(BezierPath(std::vector<Vector3>{{0, 0, -20}, {0, 0, 10}, {20, 0, 40}}));
    // The new path needs at least 30 units to get from z = -20 to the barge at z = 10, so the old
    // distance of 10 would put it far behind. The margin down to 29 allows for an approximate
    // nearest point.
    EXPECT_GT(follower.distanceTravelled, 29.0f);
    EXPECT_LT(Vector3::Distance(creator.Path().GetPointAtDistance(follower.distanceTravelled), standing), 0.05f);
    // One frame moves the barge 0.1 units, so 0.2 leaves room for that step but not for a jump.
    Frames(1);
    EXPECT_LT(Vector3::Distance(barge.GetTransform().Position(), standing), 0.2f) << "no jump";
}

TEST_F(FollowerFixture, StopsAtTheEndUnderStop) {
    follower.CanMove = true;
    follower.endOfPathInstruction = EndOfPathInstruction::Stop;
    // 1500 frames would cover 150 units, well past the end at 100, where Stop must hold the barge.
    Frames(1500);
    EXPECT_EQ(barge.GetTransform().Position(), (Vector3{0, 0, 100}));
}

TEST_F(FollowerFixture, ADestroyedFollowerIsNoLongerNotified) {
    // The follower has subscribed to the path by the end of its first step. Without this step the
    // handler list would be empty from the start and the last check would prove nothing.
    world.Step(Frame);
    EXPECT_FALSE(creator.PathUpdated.IsEmpty());
    world.Destroy(barge);
    world.Step(Frame);
    creator.SetBezierPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {0, 0, 5}}));
    EXPECT_TRUE(creator.PathUpdated.IsEmpty());
}

TEST(PathFollowerTest, WithoutAPathItStays) {
    World world;
    GameObject& barge = world.CreateObject("Barge");
    auto& follower = barge.AddComponent<PathFollower>();
    follower.CanMove = true;
    world.Step(Frame);
    // The handler is called directly, as no creator exists to raise the event. It must cope with
    // an unset path and leave the distance at 0.
    follower.OnPathChanged();
    EXPECT_EQ(follower.distanceTravelled, 0.0f);
    EXPECT_EQ(barge.GetTransform().Position(), Vector3::Zero());
}

}  // namespace
}  // namespace Vestrel::Game
