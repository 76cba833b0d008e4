/*
 * Exercises grid pathfinding and local avoidance inside a real World with physics. The
 * fixture-based tests place sphere colliders, let a world step or an explicit scan turn them into
 * blocked cells, then ask a Seeker for a path and inspect the result handed to its callback. Path
 * results are shared pointers with a separate claim count, and some tests check how long such a
 * result stays valid and when it is recycled. The avoidance tests drive controllers by hand: set a
 * target, optionally step the world, then apply the returned delta to the transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/navigation/local_avoidance_controller.h"
#include "engine/navigation/local_avoidance_simulator.h"
#include "engine/navigation/navigation_grid.h"
#include "engine/navigation/seeker.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

constexpr int ObstacleLayer = 9;

// World must stay declared before physics, because members initialise in declaration order and the
// reference is obtained from it. The raw pointers refer to components attached to objects in that
// world, so the fixture does not delete them.
struct NavigationFixture : ::testing::Test {
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    NavigationGrid* grid = nullptr;
    Seeker* seeker = nullptr;

    void SetUp() override {
        grid = &world.CreateObject("Grid").AddComponent<NavigationGrid>();
        grid->Graph().width = 30;
        grid->Graph().depth = 30;
        grid->Graph().collisionDiameter = 1.0f;
        // The mask holds one bit per layer: layer 9 gives 512, while a rock on layer 3 has bit 8,
        // and 512 & 8 is 0, so the scan ignores it.
        grid->Graph().obstacleMask = 1u << ObstacleLayer;
        seeker = &world.CreateObject("Agent").AddComponent<Seeker>();
    }
    // Adding a rock does not rescan, so place it before the first Step or call Scan afterwards.
    GameObject& Rock(Vector3 position, float radius, int layer = ObstacleLayer, bool trigger = false) {
        GameObject& rock = world.CreateObject("Rock");
        rock.SetLayer(layer);
        rock.GetTransform().SetPosition(position);
        rock.AddComponent<SphereCollider>(radius).SetIsTrigger(trigger);
        return rock;
    }
    NavigationPathPtr Request(Vector3 from, Vector3 to) {
        NavigationPathPtr received;
        int calls = 0;
        // The lambda captures locals by reference, which is valid only because the callback runs
        // before StartPath returns; the count below checks that it ran exactly once. If it did not
        // run, the caller gets a null pointer.
        seeker->StartPath(from, to, [&](const NavigationPathPtr& path) {
            received = path;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        return received;
    }
};

TEST_F(NavigationFixture, ScansObstacleCollidersOnItsMaskBeforeTheFirstFrame) {
    Rock({0, 0, 0}, 2.0f);
    Rock({8, 0, 0}, 2.0f, 3);
    Rock({-8, 0, 0}, 2.0f, ObstacleLayer, true);
    world.Step(0.02f);
    const GridGraph& graph = grid->Graph();
    // The sample point is about 0.71 from the rock's centre, well inside its radius of 2. CellAt's
    // result is dereferenced unchecked, so sample points must lie on the grid.
    EXPECT_FALSE(graph.IsWalkable(*graph.CellAt({0.5f, 0, 0.5f})));
    EXPECT_TRUE(graph.IsWalkable(*graph.CellAt({8.5f, 0, 0.5f}))) << "another layer";
    EXPECT_TRUE(graph.IsWalkable(*graph.CellAt({-8.5f, 0, 0.5f}))) << "triggers do not block";
}

TEST_F(NavigationFixture, CallbackAlwaysComesWithTheRequestedStart) {
    Rock({0, 0, 0}, 3.0f);
    world.Step(0.02f);
    const NavigationPathPtr path = Request({0.3f, 0, -10}, {0.2f, 0, 10});
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->error);
    EXPECT_EQ(path->startPoint, (Vector3{0.3f, 0, -10}));
    // Three or more points mean the path bends round the rock instead of joining start and end
    // directly.
    EXPECT_GE(path->vectorPath.size(), 3u);

    const NavigationPathPtr off = Request({0, 0, -10}, {0, 0, 40});
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->error);
    EXPECT_TRUE(off->vectorPath.empty());
    EXPECT_EQ(off->startPoint, (Vector3{0, 0, -10}));
}

TEST_F(NavigationFixture, MovingTheCentreAndRescanningMovesWalkability) {
    Rock({0, 0, 240}, 2.0f);
    world.Step(0.02f);
    // Both ends lie far outside the grid while it is still centred near the origin, so the request
    // fails until the centre moves and Scan runs again.
    EXPECT_TRUE(Request({0, 0, 230}, {0, 0, 250})->error);
    grid->Graph().center.z += 240.0f;
    grid->Scan();
    const NavigationPathPtr path = Request({0, 0, 230}, {0, 0, 250});
    EXPECT_FALSE(path->error);
    EXPECT_FALSE(grid->Graph().IsWalkable(*grid->Graph().CellAt({0.5f, 0, 240.5f})));
}

TEST_F(NavigationFixture, ResultsAreReusedOnlyOnceNobodyHoldsThem) {
    world.Step(0.02f);
    NavigationPathPtr held = Request({0, 0, 0}, {1, 0, 1});
    held->Claim();
    NavigationPath* const heldAddress = held.get();
    NavigationPathPtr second = Request({0, 0, 0}, {2, 0, 2});
    EXPECT_NE(second.get(), heldAddress);
    EXPECT_EQ(held->endPoint, (Vector3{1, 0, 1})) << "a held result is left alone";
    NavigationPath* const secondAddress = second.get();
    // Drops the test's only reference to the second result, making it available for reuse; its raw
    // address is kept purely for comparison.
    second.reset();
    const NavigationPathPtr third = Request({0, 0, 0}, {3, 0, 3});
    EXPECT_EQ(third.get(), secondAddress);
    EXPECT_EQ(third->ClaimCount(), 0);
    EXPECT_FALSE(third->error);
}

TEST(NavigationGridTest, AResultHeldPastItsGridCanStillBeReadAndLetGo) {
    NavigationPathPtr kept;
    {
        World world;
        PhysicsWorld::Of(world);
        auto& grid = world.CreateObject("Grid").AddComponent<NavigationGrid>();
        grid.Graph().width = 10;
        grid.Graph().depth = 10;
        grid.Scan();
        kept = grid.FindPath({-2, 0, -2}, {3, 0, 3});
        kept->Claim();
        // Destroyed before the world at the end of this scope, while the kept result outlives both
        // world and grid.
        NavigationPathPtr dropped = grid.FindPath({0, 0, 0}, {1, 0, 1});
    }
    ASSERT_FALSE(kept->error);
    EXPECT_EQ(kept->endPoint, (Vector3{3, 0, 3}));
    kept->Release();
    kept.reset();
}

TEST_F(NavigationFixture, ASearchOverItsLimitOrWithANanPointComesBackAsAnError) {
    Rock({0, 0, 0}, 3.0f);
    world.Step(0.02f);
    grid->Search().maxExpandedNodes = 1;
    const NavigationPathPtr path = Request({0.3f, 0, -10}, {0.2f, 0, 10});
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->error);
    EXPECT_TRUE(path->vectorPath.empty());
    EXPECT_NE(path->errorLog.find("gave up after expanding 1 nodes"), std::string::npos) << path->errorLog;

    // Repeating the same request with the default limit shows that the limit alone caused the
    // failure.
    grid->Search().maxExpandedNodes = GridPathSearch::DefaultMaxExpandedNodes;
    EXPECT_FALSE(Request({0.3f, 0, -10}, {0.2f, 0, 10})->error);
    const NavigationPathPtr nan = Request({0.3f, NAN, -10}, {0.2f, 0, 10});
    EXPECT_TRUE(nan->error);
    EXPECT_TRUE(nan->vectorPath.empty());
}

TEST(SeekerTest, NoGridGivesAnErrorResult) {
    World world;
    auto& seeker = world.CreateObject("Agent").AddComponent<Seeker>();
    bool called = false;
    seeker.StartPath({}, {1, 0, 0}, [&](const NavigationPathPtr& path) {
        called = true;
        EXPECT_TRUE(path->error);
    });
    EXPECT_TRUE(called);
}

TEST(LocalAvoidanceControllerTest, TwoAgentsCrossingKeepApart) {
    World world;
    world.CreateObject("Simulator").AddComponent<LocalAvoidanceSimulator>();
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    a.GetTransform().SetPosition({-5, 2, 0});
    // The small z offset keeps the two agents from meeting exactly head-on.
    b.GetTransform().SetPosition({5, 2, 0.05f});
    auto& ca = a.AddComponent<LocalAvoidanceController>();
    auto& cb = b.AddComponent<LocalAvoidanceController>();
    float closest = 100.0f;
    // 400 frames of 0.02 cover 8 seconds; 10 units at speed 3 take about 3.3, leaving ample time
    // for the detour.
    for (int frame = 0; frame < 400; ++frame) {
        ca.SetTarget({5, 2, 0}, 3.0f, 3.0f);
        cb.SetTarget({-5, 2, 0}, 3.0f, 3.0f);
        world.Step(0.02f);
        a.GetTransform().SetPosition(a.GetTransform().Position() + ca.CalculateMovementDelta(0.02f));
        b.GetTransform().SetPosition(b.GetTransform().Position() + cb.CalculateMovementDelta(0.02f));
        closest = std::min(closest, Vector3::Distance(a.GetTransform().Position(), b.GetTransform().Position()));
    }
    EXPECT_GT(closest, 0.9f);
    EXPECT_LT(Vector3::Distance(a.GetTransform().Position(), {5, 2, 0}), 0.1f);
    EXPECT_EQ(a.GetTransform().Position().y, 2.0f) << "movement stays in the plane";
    EXPECT_EQ(ca.To3D(Vector2{}, 1.0f), (Vector3{0, 1, 0}));
    EXPECT_EQ(ca.To2D({1, 2, 3}), (Vector2{1, 3}));
}

TEST(LocalAvoidanceControllerTest, WithoutASimulatorHeadsStraightAndStopsAtTheTarget) {
    World world;
    GameObject& a = world.CreateObject("A");
    auto& controller = a.AddComponent<LocalAvoidanceController>();
    EXPECT_EQ(controller.CalculateMovementDelta(0.02f), Vector3::Zero()) << "no target yet";
    controller.SetTarget({1, 0, 0}, 10.0f, 10.0f);
    // Speed 10 over 0.02 seconds gives 0.2. Over a full second it would give 10, so the next delta
    // is capped at the remaining distance of 1. The call only returns a delta and leaves the
    // transform alone, which is why that distance is still 1.
    EXPECT_EQ(controller.CalculateMovementDelta(0.02f), (Vector3{0.2f, 0, 0}));
    EXPECT_EQ(controller.CalculateMovementDelta(1.0f), (Vector3{1, 0, 0}));
    EXPECT_EQ(controller.CalculateMovementDelta(0.0f), Vector3::Zero());
}

}  // namespace
}  // namespace Vestrel::Engine
