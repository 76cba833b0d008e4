/*
 * Runs a path-following agent with local avoidance in a real world, stepped in 20 ms frames, and
 * checks when it asks for paths, moves, turns and stops. The fixture supplies a scanned grid, a
 * goal and one agent. A test either calls SetTarget, which runs the search, or sets the agent's
 * target and next request time by hand and passes a made path to OnPathComplete. The agent stands
 * still until CanMove is set, and movement shows only after a step. Claim counts on the paths show
 * whether the agent still holds them.
 */
#include "gameplay/steering/rvo_example_agent.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/navigation/local_avoidance_simulator.h"
#include "engine/navigation/navigation_grid.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world/world.h"

namespace Vestrel::Game {
namespace {

using namespace Engine;

constexpr float Frame = 0.02f;

// Members are initialised in declaration order, so world has to stay above physics, which is
// obtained from it. The pointers are null until SetUp has run.
struct AgentFixture : ::testing::Test {
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    NavigationGrid* grid = nullptr;
    GameObject* goal = nullptr;
    GameObject* body = nullptr;
    RVOExampleAgent* agent = nullptr;
    LocalAvoidanceController* controller = nullptr;

    void SetUp() override {
        grid = &world.CreateObject("Grid").AddComponent<NavigationGrid>();
        // The size and the mask have to be in place before Scan reads them. A mask of 0 selects no
        // layer, so no collider counts as an obstacle.
        grid->Graph().width = 60;
        grid->Graph().depth = 60;
        grid->Graph().obstacleMask = 0;
        grid->Scan();
        goal = &world.CreateObject("Goal");
        body = &MakeAgent({0, 0, 0});
        agent = body->GetComponent<RVOExampleAgent>();
        controller = body->GetComponent<LocalAvoidanceController>();
    }
    // The seeker and the avoidance controller go on first, so both are already on the object when
    // the agent component is added.
    GameObject& MakeAgent(Vector3 position) {
        GameObject& object = world.CreateObject("Agent");
        object.GetTransform().SetPosition(position);
        object.AddComponent<Seeker>();
        object.AddComponent<LocalAvoidanceController>();
        object.AddComponent<RVOExampleAgent>();
        return object;
    }
    Vector3 Position() const { return body->GetTransform().Position(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(Frame);
    }
    // A finished path that no search produced. The start is given apart from the points because
    // the waypoint skipping depends on it, and a test may place it far from the first point.
    static NavigationPathPtr MadePath(Vector3 start, std::vector<Vector3> points, bool error = false) {
        auto path = std::make_shared<NavigationPath>();
        path->startPoint = start;
        path->vectorPath = std::move(points);
        path->error = error;
        return path;
    }
};

TEST_F(AgentFixture, SetTargetRequestsAPathAtOnceAndSchedulesTheNext) {
    goal->GetTransform().SetPosition({0, 0, 10});
    agent->SetTarget(goal->GetTransform());
    ASSERT_TRUE(agent->path);
    EXPECT_FALSE(agent->path->error);
    EXPECT_EQ(agent->path->ClaimCount(), 1);
    EXPECT_TRUE(agent->canSearchAgain) << "the search answers at once";
    // No frame has run yet, so the scheduled time can be compared directly with the shortest and
    // longest repath interval.
    EXPECT_GE(agent->nextRepath, 0.5f);
    EXPECT_LE(agent->nextRepath, 1.5f);
    EXPECT_EQ(agent->vectorPath.back(), (Vector3{0, 0, 10}));
}

TEST_F(AgentFixture, ADestroyedAgentReleasesItsPath) {
    goal->GetTransform().SetPosition({0, 0, 10});
    agent->SetTarget(goal->GetTransform());
    // The extra pointer keeps the path object alive after the agent is gone, so its claim count
    // can still be read.
    const NavigationPathPtr held = agent->path;
    world.Destroy(*body);
    world.Step(Frame);
    EXPECT_EQ(held->ClaimCount(), 0);
}

TEST_F(AgentFixture, HeldStillWhileItMayNotMove) {
    goal->GetTransform().SetPosition({0, 0, 10});
    agent->SetTarget(goal->GetTransform());
    const float scheduled = agent->nextRepath;
    const NavigationPathPtr first = agent->path;
    body->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    const Quaternion turned = body->GetTransform().Rotation();
    // 150 frames are 3 s, twice the longest interval, and the goal moves in nearly every one of
    // them. A request made while CanMove is off would therefore show as a new path or a new
    // schedule.
    for (int i = 0; i < 150; ++i) {
        goal->GetTransform().SetPosition({static_cast<float>(i % 7), 0, 12});
        world.Step(Frame);
    }
    EXPECT_EQ(Position(), Vector3::Zero());
    EXPECT_EQ(body->GetTransform().Rotation(), turned);
    EXPECT_EQ(agent->nextRepath, scheduled);
    EXPECT_EQ(agent->path, first);
}

TEST_F(AgentFixture, FollowsItsPathAndRepathsAfterTheInterval) {
    goal->GetTransform().SetPosition({5, 0, 20});
    agent->SetTarget(goal->GetTransform());
    agent->CanMove = true;
    const NavigationPathPtr first = agent->path;
    // 100 frames are 2 s, past the latest possible repath at 1.5 s, so at least one new path must
    // have replaced the first.
    Frames(100);
    EXPECT_NE(agent->path, first);
    EXPECT_EQ(first->ClaimCount(), 0) << "the previous result is released";
    EXPECT_GT(Position().z, 15.0f);
    EXPECT_LT(Vector3::Distance(Position(), goal->GetTransform().Position()), 4.0f);
    Frames(200);
    EXPECT_LT(Vector3::Distance(Position(), goal->GetTransform().Position()), agent->endResearchDistance + 0.5f);
}

// The goal lies exactly at the end distance, and equality does not stop the agent. The first frame
// carries it closer, which makes it strictly nearer, so the next two frames must leave it where it
// is.
TEST_F(AgentFixture, StopsOnlyWhenStrictlyNearerThanTheEndDistance) {
    agent->CanMove = true;
    goal->GetTransform().SetPosition({0, 0, 1});
    agent->SetTarget(goal->GetTransform());
    world.Step(Frame);
    EXPECT_GT(Position().z, 0.0f) << "at exactly the end distance it still steers";

    const Vector3 stopped = Position();
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_EQ(Position(), stopped);
}

TEST_F(AgentFixture, AFailedPathLeavesItStandingUntilTheNextRequest) {
    agent->CanMove = true;
    goal->GetTransform().SetPosition({0, 0, 100});  // off the grid
    agent->SetTarget(goal->GetTransform());
    EXPECT_TRUE(agent->path->error);
    EXPECT_TRUE(agent->vectorPath.empty());
    // 10 frames are 0.2 s, less than the shortest interval of 0.5 s, so the failed path is still
    // the current one here.
    Frames(10);
    EXPECT_EQ(Position(), Vector3::Zero());
    EXPECT_EQ(controller->Target(), Vector3::Zero());

    goal->GetTransform().SetPosition({0, 0, 10});
    // With the 0.2 s already run this makes 1.8 s. If the request comes as late as 1.5 s, only 0.3
    // s remain for moving, hence the low bound of one unit below.
    Frames(80);  // past the next request, at most 1.5 s later
    EXPECT_FALSE(agent->path->error);
    EXPECT_GT(Position().z, 1.0f);
}

TEST_F(AgentFixture, SlowsDownOverTheLastStretch) {
    agent->CanMove = true;
    // The goal is 0.5 away, so the end distance must be below that or the agent would stop instead
    // of slowing down. With 0.5 left, half the maximum speed is expected.
    agent->endResearchDistance = 0.1f;
    goal->GetTransform().SetPosition({0, 0, 0.5f});
    agent->SetTarget(goal->GetTransform());
    world.Step(Frame);
    EXPECT_NEAR(controller->DesiredSpeed(), 0.5f * agent->maxSpeed, 1e-4f);
}

TEST_F(AgentFixture, TinyMovementKeepsTheRotation) {
    agent->CanMove = true;
    // At 0.005 units a second a frame moves the agent 0.0001 units: enough to change its position,
    // too little to turn it. At the later speed of 10 a frame covers up to 0.2 units.
    agent->maxSpeed = 0.005f;
    goal->GetTransform().SetPosition({10, 0, 0});
    agent->SetTarget(goal->GetTransform());
    const Quaternion before = body->GetTransform().Rotation();
    Frames(5);
    EXPECT_GT(Position().x, 0.0f);
    EXPECT_EQ(body->GetTransform().Rotation(), before);

    agent->maxSpeed = 10.0f;
    Frames(5);
    EXPECT_GT(Quaternion::Angle(body->GetTransform().Rotation(), before), 1.0f) << "a real move turns it toward +x";
}

TEST_F(AgentFixture, OnePointPathHeadsStraightForIt) {
    agent->CanMove = true;
    goal->GetTransform().SetPosition({0, 0, 30});
    // Setting the target directly avoids the search that SetTarget would run, and the far-off
    // request time keeps a repath from replacing the made path. The agent must end at the path's
    // only point, 5 units away, and not go on to the goal at z = 30.
    agent->_target = Ref<Transform>(goal->GetTransform());
    agent->nextRepath = 1000.0f;
    agent->OnPathComplete(MadePath({0, 0, 0}, {{3, 0, 4}}));
    EXPECT_EQ(agent->wp, 0);
    Frames(60);
    EXPECT_LT(Vector3::Distance(Position(), {3, 0, 4}), 0.05f);
}

// A path can be empty without its error flag being set, so the flag alone does not tell whether
// there is a point to steer to.
TEST_F(AgentFixture, EmptyPathWithoutAnErrorLeavesItStanding) {
    agent->CanMove = true;
    goal->GetTransform().SetPosition({0, 0, 30});
    agent->_target = Ref<Transform>(goal->GetTransform());
    agent->nextRepath = 1000.0f;
    agent->OnPathComplete(MadePath({0, 0, 0}, {}));
    Frames(5);
    EXPECT_EQ(Position(), Vector3::Zero());
}

TEST_F(AgentFixture, SkipsTheWaypointsPassedWhileTheRequestWasPending) {
    // The body is at z = 4.5, so the points at 0, 2 and 4 are behind it and index 3, at z = 6, is
    // the first one ahead. Its height of 3 above the path must not change that.
    body->GetTransform().SetPosition({0, 3, 4.5f});
    agent->OnPathComplete(MadePath({0, 0, 0}, {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 8}}));
    EXPECT_EQ(agent->wp, 3);
    agent->OnPathComplete(MadePath({0, 0, 4.5f}, {{0, 0, 4.5f}, {0, 0, 6}}));
    EXPECT_EQ(agent->wp, 1);
    // The start is now about 1004 units behind the body, a distance that steps of 1e-30 could
    // never cover. The walk has to end all the same, with the index still at 0.
    agent->moveNextDist = 1e-30f;
    agent->OnPathComplete(MadePath({0, 0, -1000}, {{0, 0, 0}, {0, 0, 6}}));
    EXPECT_EQ(agent->wp, 0) << "a vanishing look-ahead still ends the walk";
}

TEST_F(AgentFixture, StandsOnTheGroundUnderIt) {
    GameObject& ground = world.CreateObject("Ground");
    ground.SetLayer(4);
    // The box is 1 high and centred at -0.5, so its top is at y = 0. The agent starts 0.4 above it
    // and must be brought down to it.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(Vector3{100, 1, 100});
    agent->groundMask = 1u << 4;
    body->GetTransform().SetPosition({0, 0.4f, 0});
    agent->CanMove = true;
    goal->GetTransform().SetPosition({0, 0, 10});
    agent->SetTarget(goal->GetTransform());
    Frames(3);
    EXPECT_NEAR(Position().y, 0.0f, 1e-5f);
}

// The two agents swap ends, and on straight courses they would pass within about 0.3 of each
// other. A closest distance above 0.8 therefore shows that they gave way, and the final positions
// show that they still arrived.
TEST_F(AgentFixture, NeighboursKeepApartOnTheirWay) {
    world.CreateObject("Simulator").AddComponent<LocalAvoidanceSimulator>();
    GameObject& other = MakeAgent({0.3f, 0, 20});
    auto* second = other.GetComponent<RVOExampleAgent>();
    GameObject& otherGoal = world.CreateObject("OtherGoal");
    goal->GetTransform().SetPosition({0, 0, 20});
    otherGoal.GetTransform().SetPosition({0, 0, 0});
    agent->SetTarget(goal->GetTransform());
    second->SetTarget(otherGoal.GetTransform());
    agent->CanMove = true;
    second->CanMove = true;
    float closest = 100.0f;
    for (int i = 0; i < 400; ++i) {
        world.Step(Frame);
        closest = std::min(closest, Vector3::Distance(Position(), other.GetTransform().Position()));
    }
    EXPECT_GT(closest, 0.8f);
    EXPECT_GT(Position().z, 17.0f);
    EXPECT_LT(other.GetTransform().Position().z, 3.0f);
}

}  // namespace
}  // namespace Vestrel::Game
