/*
 * Checks how a list of waypoint transforms becomes the bezier path of a PathCreator on the same
 * object. The fixture counts PathUpdated, which separates calls that merely edit the list from
 * those that rebuild the path. AddPoint and the removal of a span edit the list, while
 * GeneratePath and the removal of a single node rebuild, provided a live node is left. Start and
 * End read the built path, so a test can see when it lags behind the list.
 */
#include "gameplay/river/generate_path_example.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/paths/path_creator.h"
#include "engine/world/world.h"

namespace Vestrel::Game {
namespace {

using namespace Engine;

struct WaypointFixture : ::testing::Test {
    World world;
    // Members are initialised in the order they are declared: the object needs the world, and both
    // components need the object.
    GameObject& holder = world.CreateObject("Barge Path");
    PathCreator& creator = holder.AddComponent<PathCreator>();
    GeneratePathExample& generator = holder.AddComponent<GeneratePathExample>();
    int updates = 0;
    std::vector<Transform*> nodes;

    void SetUp() override {
        creator.PathUpdated += [this] { ++updates; };
        for (int i = 0; i < 4; ++i) {
            GameObject& node = world.CreateObject("Waypoint");
            // The nodes zigzag forward: (0, 0, 10), (3, 0, 20), (0, 0, 30), (3, 0, 40). Each
            // position is distinct, so the ends of a path identify their nodes.
            node.GetTransform().SetPosition({static_cast<float>(i % 2) * 3.0f, 0, 10.0f * static_cast<float>(i + 1)});
            nodes.push_back(&node.GetTransform());
        }
    }
    Vector3 Start() const { return creator.Path().GetPoint(0); }
    Vector3 End() const { return creator.Path().GetPoint(creator.Path().NumPoints() - 1); }
};

TEST_F(WaypointFixture, GeneratePathAfterClearAndAddPointStartsAtThatPoint) {
    GameObject& base = world.CreateObject("Base Point");
    base.GetTransform().SetPosition({-5, 0, 0});
    generator.GeneratePath(std::span<Transform* const>(nodes.data(), 2));
    generator.ClearWaypoints();
    generator.AddPoint(base.GetTransform());
    EXPECT_EQ(updates, 1) << "AddPoint does not rebuild";
    // GeneratePath appends to the list, so the base point added after the clear stays in front: 1
    // + 4 = 5 waypoints.
    generator.GeneratePath(nodes);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Start(), (Vector3{-5, 0, 0}));
    EXPECT_EQ(End(), nodes.back()->Position());
    EXPECT_EQ(generator._waypoints.size(), 5u);
    EXPECT_EQ(creator.GetBezierPath().GlobalNormalsAngle(), 90.0f);
    EXPECT_FALSE(creator.GetBezierPath().IsClosed());
    EXPECT_EQ(creator.Path().GetNormal(0), (Vector3{0, 1, 0})) << "frames stand upright";
}

TEST_F(WaypointFixture, RemovingNodesNotListedChangesNothingAndOneNodeStillRebuilds) {
    generator.GeneratePath(nodes);
    GameObject& stranger = world.CreateObject("Stranger");
    Transform* strangers[] = {&stranger.GetTransform()};
    generator.RemoveWaypoints(strangers);
    EXPECT_EQ(generator._waypoints.size(), 4u);
    EXPECT_EQ(updates, 1);
    generator.RemoveWaypoints(stranger.GetTransform());
    EXPECT_EQ(generator._waypoints.size(), 4u);
    EXPECT_EQ(updates, 2) << "removing one node always rebuilds";

    Transform* firstTwo[] = {nodes[0], nodes[1]};
    // The list now holds nodes 2 and 3, but the path still runs from node 0. Removing node 3 next
    // rebuilds it from node 2 alone.
    generator.RemoveWaypoints(firstTwo);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Start(), nodes[0]->Position()) << "the path waits for the next rebuild";
    generator.RemoveWaypoints(*nodes[3]);
    EXPECT_EQ(Start(), nodes[2]->Position());
    EXPECT_EQ(creator.Path().Length(), 0.0f) << "one node left: a zero-length path";
}

TEST_F(WaypointFixture, RemovesTheFirstOccurrenceOnly) {
    generator.AddPoint(*nodes[0]);
    generator.AddPoint(*nodes[1]);
    generator.AddPoint(*nodes[0]);
    // The list 0, 1, 0 becomes 1, 0: the search runs from the front and stops at the first match.
    generator.RemoveWaypoints(*nodes[0]);
    ASSERT_EQ(generator._waypoints.size(), 2u);
    EXPECT_EQ(generator._waypoints[0].Get(), nodes[1]);
    EXPECT_EQ(generator._waypoints[1].Get(), nodes[0]);
}

TEST_F(WaypointFixture, EmptyListAndDestroyedNodesChangeNothing) {
    generator.GeneratePath();
    EXPECT_EQ(updates, 0);
    GameObject& doomed = world.CreateObject("Doomed");
    generator.AddPoint(doomed.GetTransform());
    world.Destroy(doomed);
    // After this step the listed transform is gone. It must add no point, either alone or ahead of
    // the live nodes added below.
    world.Step(0.0f);
    generator.GeneratePath();
    EXPECT_EQ(updates, 0) << "no live node to build through";
    generator.GeneratePath(nodes);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Start(), nodes[0]->Position());
}

}  // namespace
}  // namespace Vestrel::Game
