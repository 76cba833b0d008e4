/*
 * Checks the overlap, ray and swept-sphere queries on spheres and boxes. Simple cases compare with
 * distances worked out by hand. Rays at extreme sizes compare with ReferenceRaycast, which also
 * reports how close each case came to going the other way, so that the random loop can leave out
 * those that rounding decides. Sweeps compare with the nearest of many sampled points along the
 * path.
 */
#include "engine/physics/collision_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace Vestrel::Engine {
namespace {

// Turned about the vertical, a box of half extent 1 reaches the square root of two, about 1.414,
// along x instead of 1; several cases below depend on that difference.
const Quaternion Turn45 = Quaternion::AngleAxis(45.0f, Vector3::Up());

struct OverlapCase {
    const char* name;
    WorldShape a;
    WorldShape b;
    bool overlaps;
};

class ShapesOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Overlap is symmetric, so swapping the shapes must not change the answer, even for a sphere
// against a box.
TEST_P(ShapesOverlapTest, BothOrders) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlaps) << c.name;
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlaps) << c.name;
}

// Touching counts as overlap: unit spheres 2 apart do, 2.01 apart do not. The sphere off the
// corner is 0.8 away on two axes, about 1.13 in all, so it misses although each axis alone is
// within its radius. The turned boxes and corners at 2.3 overlap because 1.414 + 1 exceeds 2.3;
// unturned, their reach would end at 2.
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
        // Test names may hold only letters, digits and underscores, and must be unique, so two
        // case names must not differ in punctuation alone.
        std::string name = info.param.name;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The sphere's near side is at 10 - 2 = 8, so a limit of 7.9 falls short. A ray that starts inside
// a shape reports no hit, not a hit at zero.
TEST(RaycastShapeTest, HitPointsAndMisses) {
    const WorldShape sphere = WorldShape::Sphere({0, 0, 10}, 2);
    ASSERT_TRUE(RaycastShape(sphere, {0, 0, 0}, {0, 0, 1}, 100).has_value());
    EXPECT_NEAR(*RaycastShape(sphere, {0, 0, 0}, {0, 0, 1}, 100), 8.0f, 1e-5f);
    EXPECT_FALSE(RaycastShape(sphere, {0, 0, 0}, {0, 0, 1}, 7.9f).has_value());
    EXPECT_FALSE(RaycastShape(sphere, {0, 0, 0}, {0, 0, -1}, 100).has_value());
    EXPECT_FALSE(RaycastShape(sphere, {0, 0, 10}, {0, 0, 1}, 100).has_value()) << "starts inside";

    // The top face is at -0.5 + 0.5 = 0, so a ray straight down from height 1 travels exactly 1;
    // the turn about the vertical must not change that.
    const WorldShape ground = WorldShape::Box({0, -0.5f, 0}, Turn45, {50, 0.5f, 50});
    const auto hit = RaycastShape(ground, {3, 1, 4}, {0, -1, 0}, 2);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(*hit, 1.0f, 1e-5f);
    // The ray meets the turned box at its upright edge, 1.414 before the centre, not at a face 1
    // before it.
    const WorldShape diamond = WorldShape::Box({10, 0, 0}, Turn45, {1, 1, 1});
    ASSERT_TRUE(RaycastShape(diamond, {0, 0, 0}, {1, 0, 0}, 100).has_value());
    EXPECT_NEAR(*RaycastShape(diamond, {0, 0, 0}, {1, 0, 0}, 100), 10.0f - std::sqrt(2.0f), 1e-4f);
}

// A ray test in long double, from the shape's own description, as the
// reference for shapes whose float arithmetic would overflow: the entry
// distance when the ray enters within `maxDistance`, with how clearly it hits
// or misses (how far inside or outside the shape the ray passes, as a share
// of the distances involved), so that a case decided by rounding is left
// out.
struct ReferenceRay {
    std::optional<long double> distance;
    long double clearance = 0.0L;
    // The distance from the ray's origin to the shape's centre, and the
    // shape's size.
    long double scale = 0.0L;
};

using Wide = std::array<long double, 3>;
// Widening a float is exact, and the square of the largest float, about 1e77, fits even where long
// double is no wider than double.
Wide WideOf(Vector3 v) { return {v.x, v.y, v.z}; }
long double Dot(const Wide& a, const Wide& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Wide Minus(const Wide& a, const Wide& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The direction must be of unit length, since projections onto it are used as distances. Each
// yes-or-no decision on the way also lowers `clearance` to its own margin, so the result holds the
// narrowest of them.
ReferenceRay ReferenceRaycast(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance) {
    const Wide o = WideOf(origin);
    const Wide d = WideOf(direction);
    const Wide toCenter = Minus(WideOf(shape.center), o);
    // Dividing margins by this sum makes them comparable between a shape of size 1 and one of size
    // 1e38.
    const long double scale = std::sqrt(Dot(toCenter, toCenter)) + std::abs(static_cast<long double>(shape.radius)) +
                              std::abs(static_cast<long double>(shape.halfExtents.x)) +
                              std::abs(static_cast<long double>(shape.halfExtents.y)) +
                              std::abs(static_cast<long double>(shape.halfExtents.z));
    ReferenceRay ray;
    ray.scale = scale;
    if (shape.kind == WorldShape::Kind::Sphere) {
        // The point of the ray's line nearest the centre, and how far off.
        const long double r = shape.radius;
        const long double along = Dot(toCenter, d);
        // Pythagoras: the squared distance from the centre to the ray's line. Rounding can bring
        // it slightly below zero for a ray through the centre, hence the clamp before the root.
        const long double offSquared = Dot(toCenter, toCenter) - along * along;
        const long double inside = std::sqrt(Dot(toCenter, toCenter));
        ray.clearance = std::min(std::abs(std::sqrt(std::max(offSquared, 0.0L)) - r), std::abs(inside - r)) / scale;
        // Once the origin is known to be outside, a centre behind it means the whole sphere is
        // behind. For a centre 10 ahead and radius 2, `along` is 10 and the offset 0, giving t =
        // 10 - 2 = 8.
        if (inside <= r || along < 0.0L || offSquared > r * r) return ray;
        const long double t = along - std::sqrt(r * r - offSquared);
        if (t <= static_cast<long double>(maxDistance)) ray.distance = t;
        // With an infinite limit this margin is infinite and changes nothing.
        ray.clearance = std::min(ray.clearance, std::abs(t - static_cast<long double>(maxDistance)) / scale);
        return ray;
    }
    // The slabs of the box's own axes.
    long double enter = 0.0L;
    // The ray is inside the box while it is between all three pairs of faces: from the latest
    // entry to the earliest exit. `enter` starts at 0, so a box behind the origin exits before it
    // enters and counts as a miss.
    long double leave = std::numeric_limits<long double>::infinity();
    bool inside = true;
    long double clearance = std::numeric_limits<long double>::infinity();
    const Wide half = WideOf(shape.halfExtents);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const Wide a = WideOf(shape.axes[axis]);
        // The origin's position along this axis, measured from the box's centre.
        const long double start = -Dot(toCenter, a);
        const long double step = Dot(d, a);
        inside = inside && std::abs(start) <= half[axis];
        clearance = std::min(clearance, std::abs(std::abs(start) - half[axis]) / scale);
        // A ray parallel to these faces never crosses them. Between them it is not limited by this
        // axis; outside, an exit of -1 is below any `enter` and forces a miss. Either way the
        // division by zero is avoided.
        if (step == 0.0L) {
            if (std::abs(start) > half[axis]) leave = -1.0L;
            continue;
        }
        // From -10 with half extent 1 and step 1 the faces are met at 9 and 11. A negative step
        // swaps the two, which is why the smaller is taken as the entry and the larger as the
        // exit.
        const long double t0 = (-half[axis] - start) / step;
        const long double t1 = (half[axis] - start) / step;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
    }
    // Entry and exit close together mean the ray grazes an edge or corner, where a hit and a miss
    // are a rounding apart.
    ray.clearance = std::min(clearance, std::abs(leave - enter) / scale);
    if (inside || enter > leave) return ray;
    if (enter <= static_cast<long double>(maxDistance)) ray.distance = enter;
    ray.clearance = std::min(ray.clearance, std::abs(enter - static_cast<long double>(maxDistance)) / scale);
    return ray;
}

// Shapes far out or huge, where the float arithmetic of a ray test
// overflows: a finite distance near the reference's, or no hit when it says
// so; never a hit at a distance that is not a finite float. (Within the
// ordinary range the test runs in floats as it always has.)
TEST(RaycastShapeTest, FarOrHugeShapesHitAtAFiniteDistanceOrNotAtAll) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    constexpr float Largest = std::numeric_limits<float>::max();
    struct FarCase {
        const char* name;
        WorldShape shape;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        // Whether a hit is expected at a distance that a float can hold, not merely whether the
        // ray meets the shape.
        bool hits;
    };
    const Quaternion turned = Quaternion::Euler(30, 40, 50);
    // Squaring 1e30 gives 1e60, far beyond the largest float of about 3.4e38. The sphere farther
    // than any float does lie on the ray, but its entry near 5.99e38 cannot be returned, so it
    // counts as a miss. The large box has its centre 4e38 away, which overflows, yet its near face
    // is only 2e38 away and must be hit. In the last case the origin is inside the box.
    const FarCase cases[] = {
        {"a sphere at 1e30 ahead", WorldShape::Sphere({1e30f, 0, 0}, 1e29f), {0, 0, 0}, {1, 0, 0}, Infinity, true},
        {"a small sphere at 1e30 ahead", WorldShape::Sphere({1e30f, 0, 0}, 1e25f), {0, 0, 0}, {1, 0, 0}, Infinity, true},
        {"a sphere at 1e30 beside", WorldShape::Sphere({1e30f, 1e30f, 0}, 1e29f), {0, 0, 0}, {1, 0, 0}, Infinity, false},
        {"a sphere at 1e30 behind", WorldShape::Sphere({-1e30f, 0, 0}, 1e29f), {0, 0, 0}, {1, 0, 0}, Infinity, false},
        {"a sphere at 1e30 beyond the distance", WorldShape::Sphere({1e30f, 0, 0}, 1e29f), {0, 0, 0}, {1, 0, 0}, 1e29f,
         false},
        {"inside the largest sphere", WorldShape::Sphere({1e32f, 0, 0}, Largest), {0, 0, 0}, {0, 1, 0}, Infinity, false},
        {"from far out to a sphere at the origin", WorldShape::Sphere({0, 0, 0}, 1), {-3e38f, 0, 0}, {1, 0, 0}, Infinity,
         true},
        {"to a sphere farther than any float", WorldShape::Sphere({3e38f, 0, 0}, 1e36f), {-3e38f, 0, 0}, {1, 0, 0},
         Infinity, false},
        {"a turned box at 3e38 ahead", WorldShape::Box({3e38f, 0, 0}, turned, {1e37f, 1e37f, 1e37f}), {0, 0, 0}, {1, 0, 0},
         Infinity, true},
        {"a turned box at 3e38 beside", WorldShape::Box({3e38f, 3e38f, 0}, turned, {1e37f, 1e37f, 1e37f}), {0, 0, 0},
         {1, 0, 0}, Infinity, false},
        {"from far out to a turned box at the origin", WorldShape::Box({0, 0, 0}, turned, {1, 2, 3}), {0, -3e38f, 0},
         {0, 1, 0}, Infinity, true},
        {"a large box farther than floats differ", WorldShape::Box({3e38f, 0, 0}, Quaternion::Identity(), {2e38f, 1, 1}),
         {-1e38f, 0, 0}, {1, 0, 0}, Infinity, true},
        {"a box farther than any float", WorldShape::Box({3e38f, 0, 0}, turned, {1e37f, 1e37f, 1e37f}), {-3e38f, 0, 0},
         {1, 0, 0}, Infinity, false},
        {"a turned box of the largest size far out", WorldShape::Box({-1e38f, 0, 1e38f}, turned, {Largest, Largest, Largest}),
         {0, 5, 0}, {0, 0, 1}, 100, false},
    };
    for (const FarCase& c : cases) {
        const auto hit = RaycastShape(c.shape, c.origin, c.direction, c.maxDistance);
        const ReferenceRay reference = ReferenceRaycast(c.shape, c.origin, c.direction, c.maxDistance);
        const bool representable = reference.distance && *reference.distance <= static_cast<long double>(Largest);
        // The reference is held to the table first, so a wrong row is told apart from a wrong
        // RaycastShape.
        ASSERT_EQ(representable, c.hits) << c.name << ": the reference";
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (!hit) continue;
        EXPECT_TRUE(std::isfinite(*hit)) << c.name;
        EXPECT_NEAR(static_cast<double>(*hit), static_cast<double>(*reference.distance),
                    1e-6 * static_cast<double>(*reference.distance))
            << c.name;
    }

    // And shapes of every size strewn to the ends of the floats, with rays
    // from near the origin and from far out: never a distance that is not
    // a finite float within the ray, and the reference's answer wherever
    // the case is clear of rounding, for the boxes and for the spheres whose
    // float arithmetic overflows (2^64 away or as large: the float test of a
    // sphere small beside its distance rounds more coarsely, as it always
    // has).
    std::mt19937 random(2027);
    // The top 24 bits of the draw are as many as a float holds exactly, so dividing by 2^24 gives
    // an unrounded fraction from 0 up to, but not including, 1.
    auto between = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(random() >> 8) / 16777216.0f;
    };
    // Drawing the exponent evenly makes each power of ten equally likely; drawing the value itself
    // would leave nearly all of them close to the upper end.
    auto magnitude = [&](float fromPower, float toPower) { return std::pow(10.0f, between(fromPower, toPower)); };
    auto signedMagnitude = [&](float fromPower, float toPower) {
        return (random() % 2 == 0 ? 1.0f : -1.0f) * magnitude(fromPower, toPower);
    };
    // Its square is 4e38, just past the largest float.
    constexpr float Overflowing = 2e19f;
    int decided = 0;
    int hits = 0;
    // The different remainders of `i` mix shape, origin, aim, limit and size, so each choice meets
    // many combinations of the others.
    for (int i = 0; i < 4000; ++i) {
        const bool sphere = i % 2 == 0;
        const Vector3 origin = i % 3 == 0 ? Vector3{signedMagnitude(0, 38.5f), signedMagnitude(0, 38.5f), signedMagnitude(0, 38.5f)}
                                          : Vector3{between(-50, 50), 0, 0};
        const Vector3 center{signedMagnitude(0, 38.5f), signedMagnitude(0, 38.5f), signedMagnitude(0, 38.5f)};
        // Sizes about the distance to the shape, or anything.
        const Wide apart = Minus(WideOf(center), WideOf(origin));
        // Two points this far out can be about 1e39 apart, which no float holds, so the distance
        // is capped before the conversion.
        const auto distance = static_cast<float>(std::min(std::sqrt(Dot(apart, apart)), 1e38L));
        // One case in seven takes any size from 1 to 1e38. The rest take 0.001 to about 0.79 of
        // the distance, which keeps the origin outside a sphere.
        auto size = [&] { return i % 7 == 0 ? magnitude(0, 38) : std::min(distance * magnitude(-3, -0.1f), 1e38f); };
        float radius = size();
        // A sphere both near and small enough for the float arithmetic is given a radius of at
        // least 10^19.5, about 3.2e19. As its distance is below 2e19, the ray then starts inside
        // and a miss is expected.
        if (sphere && distance < Overflowing && radius < Overflowing) radius = magnitude(19.5f, 38.5f);
        const WorldShape shape =
            sphere ? WorldShape::Sphere(center, radius)
                   : WorldShape::Box(center, Quaternion::Euler(between(0, 360), between(0, 360), between(0, 360)),
                                     Vector3{size(), size(), size()});
        // Toward the shape now and then, otherwise anywhere.
        Vector3 direction = Vector3{between(-1, 1), between(-1, 1), between(-1, 1)}.Normalized();
        // Aims at the centre, working in long double because the offsets themselves may exceed a
        // float while their ratios to the length do not. Only even cases can be divisible by 4, so
        // the rays left with a random direction are those at spheres.
        if (i % 4 != 0 && distance > 0.0f) {
            const long double length = std::sqrt(Dot(apart, apart));
            direction = Vector3{static_cast<float>(apart[0] / length), static_cast<float>(apart[1] / length),
                                static_cast<float>(apart[2] / length)}
                            .Normalized();
        }
        // Extreme offsets can leave no usable unit vector, and without one the distances would
        // mean nothing.
        if (direction.SqrMagnitude() == 0.0f || !direction.IsFinite()) continue;
        const float maxDistance = i % 5 == 0 ? magnitude(0, 38.5f) : Infinity;
        const auto hit = RaycastShape(shape, origin, direction, maxDistance);
        const std::string where = "case " + std::to_string(i);
        if (hit) {
            // Holds for every hit, so it is checked before the doubtful cases are left out.
            ASSERT_TRUE(std::isfinite(*hit) && *hit >= 0.0f && *hit <= maxDistance) << where << ": " << *hit;
        }
        const ReferenceRay reference = ReferenceRaycast(shape, origin, direction, maxDistance);
        // An entry within a millionth of the largest float could round to either side of it, so
        // such cases are left out too. A miss has no distance to represent and stays in.
        const bool representable =
            !reference.distance || *reference.distance < static_cast<long double>(Largest) * (1.0L - 1e-6L);
        if (reference.clearance < 1e-5L || !representable) continue;
        ++decided;
        ASSERT_EQ(hit.has_value(), reference.distance.has_value()) << where;
        if (!hit) continue;
        ++hits;
        // The tolerance grows with the shape's distance and size as well as the hit distance,
        // because a short entry may be the difference of two huge numbers and carries their
        // rounding error.
        EXPECT_NEAR(static_cast<double>(*hit), static_cast<double>(*reference.distance),
                    1e-6 * static_cast<double>(*reference.distance + reference.scale))
            << where;
    }
    // Not a test of nothing: most cases are clear, and many of them hit.
    EXPECT_GT(decided, 1500);
    EXPECT_GT(hits, 300) << decided;
}

// The plate is 0.02 thick and far from both ends of the first sweep, so testing the end positions
// alone would miss it. Its near face is at 4.99: a sweep to 4.9 with radius 0.05 gets to 4.95 and
// falls short. At x = 2 the plate's side is 1 away, so radius 0.9 passes and radius 1 touches.
TEST(SweptSphereTest, ThinBoxInTheWayIsTouched) {
    const WorldShape plate = WorldShape::Box({0, 0, 5}, Quaternion::Identity(), {1, 1, 0.01f});
    EXPECT_TRUE(SweptSphereTouchesShape(plate, {0, 0, 0}, {0, 0, 20}, 0.0f));
    EXPECT_FALSE(SweptSphereTouchesShape(plate, {0, 0, 0}, {0, 0, 4.9f}, 0.05f));
    EXPECT_FALSE(SweptSphereTouchesShape(plate, {2, 0, 0}, {2, 0, 20}, 0.9f));
    EXPECT_TRUE(SweptSphereTouchesShape(plate, {2, 0, 0}, {2, 0, 20}, 1.0f));
}

// The smallest sampled distance is the radius at which the sweep should begin to touch. The
// longest path is about 18.4, so samples are less than 0.001 apart and the true minimum is at most
// half of that below the sampled one, within the margin of 1e-3 on each side.
TEST(SweptSphereTest, AgreesWithDenseSamplingAgainstATurnedBox) {
    const WorldShape box = WorldShape::Box({1, 2, 3}, Quaternion::Euler(20, 35, 10), {1.5f, 0.5f, 2});
    const Vector3 starts[] = {{-5, 2, 3}, {1, 8, -4}, {4, -1, 9}, {-3, 3.5f, 0}};
    const Vector3 ends[] = {{6, 2.5f, 4}, {1.2f, -6, 8}, {-2, 4, -2}, {5, 3.4f, 7}};
    for (const Vector3& from : starts) {
        for (const Vector3& to : ends) {
            float nearest = 1e30f;
            for (int k = 0; k <= 20000; ++k) {
                nearest = std::min(nearest, SquaredDistanceToShape(box, Vector3::Lerp(from, to, static_cast<float>(k) / 20000.0f)));
            }
            const float radius = std::sqrt(nearest);
            EXPECT_TRUE(SweptSphereTouchesShape(box, from, to, radius + 1e-3f));
            // A path that enters or nearly grazes the box has a radius near zero, and taking the
            // margin off would leave no meaningful sphere to miss with.
            if (radius > 2e-3f) {
                EXPECT_FALSE(SweptSphereTouchesShape(box, from, to, radius - 1e-3f));
            }
        }
    }
}

}  // namespace
}  // namespace Vestrel::Engine
