/*
 * Checks overlap, ray and swept sphere queries on spheres and boxes placed in the world. Most
 * expected values follow from simple geometry, with shapes set just inside or just outside the
 * limit. The sweep is also compared with the smallest distance found by sampling along its way.
 */
#include "engine/physics/collision_shape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vestrel::Engine {
namespace {

// Turned about the vertical, a box with half sizes of 1 reaches the square root of 2, about 1.414,
// along x and z.
const Quaternion Turn45 = Quaternion::AngleAxis(45.0f, Vector3::Up());

struct OverlapCase {
    const char* name;
    WorldShape a;
    WorldShape b;
    bool overlaps;
};

class ShapesOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Overlap must not depend on which shape comes first, so a pair of different kinds is tried both
// ways.
TEST_P(ShapesOverlapTest, BothOrders) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlaps) << c.name;
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlaps) << c.name;
}

// Touching counts as overlapping. The sphere at (1.8, 1.8) is 1.13 from the box corner at (1, 1)
// and misses, though its bounding box would overlap. At 2.3 the turned box's corner reaches back
// to about 0.89, inside the other box, where an unturned one would stop at 1.3.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapesOverlapTest,
    ::testing::Values(
        OverlapCase{"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
        OverlapCase{"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1), true},
        OverlapCase{"sphere by a box face", WorldShape::Sphere({0, 0, 1.9f}, 1),
                    WorldShape::Box({0, 0, 0}, Quaternion::Identity(), {1, 1, 1}), true},
        OverlapCase{"sphere off a box corner", WorldShape::Sphere({1.8f, 1.8f, 0}, 1),
                    WorldShape::Box({0, 0, 0}, Quaternion::Identity(), {1, 1, 1}), false},
        OverlapCase{"sphere by a turned box's corner", WorldShape::Sphere({2.3f, 0, 0}, 1),
                    WorldShape::Box({0, 0, 0}, Turn45, {1, 1, 1}), true},
        OverlapCase{"boxes apart", WorldShape::Box({0, 0, 0}, Quaternion::Identity(), {1, 1, 1}),
                    WorldShape::Box({2.1f, 0, 0}, Quaternion::Identity(), {1, 1, 1}), false},
        OverlapCase{"turned box reaching over", WorldShape::Box({0, 0, 0}, Quaternion::Identity(), {1, 1, 1}),
                    WorldShape::Box({2.3f, 0, 0}, Turn45, {1, 1, 1}), true},
        OverlapCase{"turned boxes separated on an edge axis",
                    WorldShape::Box({0, 0, 0}, Quaternion::AngleAxis(45, {1, 0, 0}), {1, 1, 1}),
                    WorldShape::Box({0, 2.3f, 2.3f}, Quaternion::AngleAxis(45, {0, 1, 0}), {1, 1, 1}), false}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so spaces and apostrophes are
        // replaced. Two cases must not end up with the same name.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(RaycastShapeTest, HitPointsAndMisses) {
    const WorldShape sphere = WorldShape::Sphere({0, 0, 10}, 2);
    ASSERT_TRUE(RaycastShape(sphere, {0, 0, 0}, {0, 0, 1}, 100).has_value());
    EXPECT_NEAR(*RaycastShape(sphere, {0, 0, 0}, {0, 0, 1}, 100), 8.0f, 1e-5f);
    // The surface is 8 away, just beyond this ray's range.
    EXPECT_FALSE(RaycastShape(sphere, {0, 0, 0}, {0, 0, 1}, 7.9f).has_value());
    EXPECT_FALSE(RaycastShape(sphere, {0, 0, 0}, {0, 0, -1}, 100).has_value());
    EXPECT_FALSE(RaycastShape(sphere, {0, 0, 10}, {0, 0, 1}, 100).has_value()) << "starts inside";

    const WorldShape ground = WorldShape::Box({0, -0.5f, 0}, Turn45, {50, 0.5f, 50});
    const auto hit = RaycastShape(ground, {3, 1, 4}, {0, -1, 0}, 2);
    ASSERT_TRUE(hit.has_value());
    // The box's top is at -0.5 + 0.5 = 0, one unit below the ray's start.
    EXPECT_NEAR(*hit, 1.0f, 1e-5f);
    const WorldShape diamond = WorldShape::Box({10, 0, 0}, Turn45, {1, 1, 1});
    ASSERT_TRUE(RaycastShape(diamond, {0, 0, 0}, {1, 0, 0}, 100).has_value());
    // The ray meets the turned box at its nearest edge, not at a face.
    EXPECT_NEAR(*RaycastShape(diamond, {0, 0, 0}, {1, 0, 0}, 100), 10.0f - std::sqrt(2.0f), 1e-4f);
}

TEST(SweptSphereTest, ThinBoxInTheWayIsTouched) {
    const WorldShape plate = WorldShape::Box({0, 0, 5}, Quaternion::Identity(), {1, 1, 0.01f});
    // Both ends are far from the plate, so checking only the end positions would miss it, even
    // more so with no radius.
    EXPECT_TRUE(SweptSphereTouchesShape(plate, {0, 0, 0}, {0, 0, 20}, 0.0f));
    // The sphere gets as far as 4.95, and the plate starts at 4.99.
    EXPECT_FALSE(SweptSphereTouchesShape(plate, {0, 0, 0}, {0, 0, 4.9f}, 0.05f));
    EXPECT_FALSE(SweptSphereTouchesShape(plate, {2, 0, 0}, {2, 0, 20}, 0.9f));
    // The path passes 1 unit beside the plate's edge, so a radius of exactly 1 touches.
    EXPECT_TRUE(SweptSphereTouchesShape(plate, {2, 0, 0}, {2, 0, 20}, 1.0f));
}

TEST(SweptSphereTest, AgreesWithDenseSamplingAgainstATurnedBox) {
    const WorldShape box = WorldShape::Box({1, 2, 3}, Quaternion::Euler(20, 35, 10), {1.5f, 0.5f, 2});
    const Vector3 starts[] = {{-5, 2, 3}, {1, 8, -4}, {4, -1, 9}, {-3, 3.5f, 0}};
    const Vector3 ends[] = {{6, 2.5f, 4}, {1.2f, -6, 8}, {-2, 4, -2}, {5, 3.4f, 7}};
    for (const Vector3& from : starts) {
        for (const Vector3& to : ends) {
            float nearest = 1e30f;
            // The longest sweep is about 18.4 units, so samples are less than 0.001 apart and the
            // smallest distance found is at most about 0.0005 too large. That fits within the 1e-3
            // margin used on both sides below.
            for (int k = 0; k <= 20000; ++k) {
                nearest = std::min(nearest, SquaredDistanceToShape(box, Vector3::Lerp(from, to, static_cast<float>(k) / 20000.0f)));
            }
            const float radius = std::sqrt(nearest);
            EXPECT_TRUE(SweptSphereTouchesShape(box, from, to, radius + 1e-3f));
            // When the path meets or nearly grazes the box, no smaller radius is left that should
            // miss.
            if (radius > 2e-3f) {
                EXPECT_FALSE(SweptSphereTouchesShape(box, from, to, radius - 1e-3f));
            }
        }
    }
}

}  // namespace
}  // namespace Vestrel::Engine
