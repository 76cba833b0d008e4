/*
 * Checks that a creator component announces a replaced path once, and that its vertex path follows
 * later changes to the curve or the spacing when next read.
 */
#include "engine/paths/path_creator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

TEST(PathCreatorTest, ReplacingThePathRaisesTheUpdateAndRebuildsTheVertexPath) {
    World world;
    auto& creator = world.CreateObject("Path").AddComponent<PathCreator>();
    int updates = 0;
    creator.PathUpdated += [&] { ++updates; };
    // Before any path is set, reading gives an empty length.
    EXPECT_EQ(creator.Path().Length(), 0.0f);

    creator.SetBezierPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}}));
    EXPECT_EQ(updates, 1);
    EXPECT_NEAR(creator.Path().Length(), 10.0f, 1e-4f);

    // A change of the normals angle shows at the next read, without an update.
    creator.GetBezierPath().SetGlobalNormalsAngle(90.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(creator.Path().GetNormal(0), (Vector3{0, 1, 0}));

    creator.SetVertexSpacing(2.0f);
    // Ten units at a spacing of 2 make five edges, hence six points.
    EXPECT_EQ(creator.Path().NumPoints(), 6);
}

}  // namespace
}  // namespace Vestrel::Engine
