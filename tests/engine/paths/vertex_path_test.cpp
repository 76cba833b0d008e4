/*
 * Turns Bezier paths into evenly spaced vertices and checks what can be asked of them: points,
 * directions, normals and rotations at a distance, and the closest distance to a point. Two
 * fixtures serve most tests, a straight line of length 10 whose answers can be worked out by hand
 * and a level curve through four anchors. Closed loops, zero lengths and distances that are not
 * finite are checked separately.
 */
#include "engine/paths/vertex_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Vestrel::Engine {
namespace {

constexpr float Tolerance = 1e-4f;

// Compares each component on its own; a NaN in any of them fails, since it is within no tolerance.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Runs along z from 0 to 10, so a distance along the path equals the z of its point.
VertexPath Straight() { return VertexPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}})); }

// The angle has to be set before the vertex path is built, because the normals are taken from the
// Bezier path given here.
VertexPath Curved(float normalsAngle = 0.0f) {
    BezierPath bezier(std::vector<Vector3>{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}, {30, 0, 15}});
    bezier.SetGlobalNormalsAngle(normalsAngle);
    return VertexPath(bezier);
}

TEST(VertexPathTest, StraightPathLengthAndEnds) {
    const VertexPath path = Straight();
    EXPECT_NEAR(path.Length(), 10.0f, Tolerance);
    EXPECT_FALSE(path.IsClosedLoop());
    EXPECT_TRUE(path.Is3D());
    ExpectNear(path.Up(), {0, 1, 0});
    ExpectNear(path.GetPoint(0), {0, 0, 0});
    ExpectNear(path.GetPoint(path.NumPoints() - 1), {0, 0, 10});
    // Times run from exactly 0 to exactly 1, whatever the length.
    EXPECT_EQ(path.GetTime(0), 0.0f);
    EXPECT_EQ(path.GetTime(path.NumPoints() - 1), 1.0f);
}

struct EndCase {
    EndOfPathInstruction end;
    float distance;
    float expectedZ;
    // True where the travel direction is expected to point back towards the start.
    bool backwards;
};

class EndOfPathTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfPathTest, PointAndDirectionOnAStraightPath) {
    const EndCase c = GetParam();
    const VertexPath path = Straight();
    ExpectNear(path.GetPointAtDistance(c.distance, c.end), {0, 0, c.expectedZ});
    ExpectNear(path.GetDirectionAtDistance(c.distance, c.end), {0, 0, c.backwards ? -1.0f : 1.0f});
}

// Loop wraps by the length of 10: -3 becomes 7 and 31 becomes 1, and 10 itself is already the
// start again. Reverse goes there and back in 20: 12.5 is 2.5 into the way back, so z is 7.5 and
// the direction is negative, while 23 is 3 into the next way out. At the turning points 10 and 20
// the direction still counts as forward.
INSTANTIATE_TEST_SUITE_P(
    AtAndBeyondBothEnds, EndOfPathTest,
    ::testing::Values(EndCase{EndOfPathInstruction::Stop, 0.0f, 0.0f, false},
                      EndCase{EndOfPathInstruction::Stop, 10.0f, 10.0f, false},
                      EndCase{EndOfPathInstruction::Stop, 12.5f, 10.0f, false},
                      EndCase{EndOfPathInstruction::Stop, -3.0f, 0.0f, false},
                      EndCase{EndOfPathInstruction::Loop, 3.0f, 3.0f, false},
                      EndCase{EndOfPathInstruction::Loop, 10.0f, 0.0f, false},
                      EndCase{EndOfPathInstruction::Loop, 12.5f, 2.5f, false},
                      EndCase{EndOfPathInstruction::Loop, -3.0f, 7.0f, false},
                      EndCase{EndOfPathInstruction::Loop, 31.0f, 1.0f, false},
                      EndCase{EndOfPathInstruction::Reverse, 10.0f, 10.0f, false},
                      EndCase{EndOfPathInstruction::Reverse, 12.5f, 7.5f, true},
                      EndCase{EndOfPathInstruction::Reverse, 20.0f, 0.0f, false},
                      EndCase{EndOfPathInstruction::Reverse, 23.0f, 3.0f, false},
                      EndCase{EndOfPathInstruction::Reverse, -3.0f, 3.0f, true}));

TEST(VertexPathTest, NonFiniteDistances) {
    const VertexPath path = Straight();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (auto end : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
        // NaN falls back to the start under each of the three instructions instead of spreading
        // into the point.
        ExpectNear(path.GetPointAtDistance(nan, end), {0, 0, 0});
    }
    ExpectNear(path.GetPointAtDistance(inf, EndOfPathInstruction::Stop), {0, 0, 10});
    ExpectNear(path.GetPointAtDistance(-inf, EndOfPathInstruction::Stop), {0, 0, 0});
    // Stop can clamp infinity to an end, but wrapping it leaves no meaningful remainder, so Loop
    // answers with the start.
    ExpectNear(path.GetPointAtDistance(inf, EndOfPathInstruction::Loop), {0, 0, 0});
}

TEST(VertexPathTest, VerticesAreEvenlySpacedWithinTheSpacing) {
    const VertexPath path = Curved();
    const auto& points = path.Points();
    ASSERT_GT(points.size(), 2u);
    const float first = Vector3::Distance(points[0], points[1]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float edge = Vector3::Distance(points[i - 1], points[i]);
        EXPECT_LE(edge, VertexPath::DefaultVertexSpacing + 1e-3f);
        // Each edge is held to the first one, the last included, so no short leftover edge may
        // remain at the end.
        EXPECT_NEAR(edge, first, 0.02f * first);
        // Strictly rising times also rule out two vertices at one distance.
        EXPECT_GT(path.GetTime(static_cast<int>(i)), path.GetTime(static_cast<int>(i) - 1));
    }
}

TEST(VertexPathTest, PassesThroughEveryAnchor) {
    const std::vector<Vector3> anchors{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}, {30, 0, 15}};
    const VertexPath path = Curved();
    for (const Vector3& anchor : anchors) {
        // Goes from point to distance and back to a point. The anchor need not be a vertex, only
        // lie within 0.01 of the path.
        const Vector3 nearest = path.GetPointAtDistance(path.GetClosestDistanceAlongPath(anchor), EndOfPathInstruction::Stop);
        EXPECT_LT(Vector3::Distance(nearest, anchor), 0.01f);
    }
}

TEST(VertexPathTest, FramesAreOrthonormal) {
    const VertexPath path = Curved(37.0f);
    for (int i = 0; i < path.NumPoints(); ++i) {
        EXPECT_NEAR(path.GetTangent(i).Magnitude(), 1.0f, Tolerance);
        EXPECT_NEAR(path.GetNormal(i).Magnitude(), 1.0f, Tolerance);
        // A normal must stay at right angles to its tangent even at an angle such as 37 degrees
        // that lines up with no axis.
        EXPECT_NEAR(Vector3::Dot(path.GetTangent(i), path.GetNormal(i)), 0.0f, 1e-3f);
    }
}

TEST(VertexPathTest, NormalsAngleTurnsNormalsAboutTheTangent) {
    // A level path: at 0 degrees the normals point to the right of the path,
    // at 90 degrees straight up, and the rotation then stands upright.
    const VertexPath flat = Curved(0.0f);
    const VertexPath upright = Curved(90.0f);
    for (int i = 0; i < flat.NumPoints(); ++i) {
        const Vector3 tangent = flat.GetTangent(i);
        // Up crossed with the tangent gives the right-hand side: for a tangent of (0, 0, 1) it is
        // (1, 0, 0).
        ExpectNear(flat.GetNormal(i), Vector3::Cross({0, 1, 0}, tangent).Normalized(), 1e-3f);
        ExpectNear(upright.GetNormal(i), {0, 1, 0}, 1e-3f);
    }
    const float d = upright.Length() * 0.3f;
    const Quaternion rotation = upright.GetRotationAtDistance(d, EndOfPathInstruction::Stop);
    // The rotation carries local y onto the normal and local z onto the direction; together these
    // two fix it completely.
    ExpectNear(rotation * Vector3{0, 1, 0}, {0, 1, 0}, 1e-3f);
    ExpectNear(rotation * Vector3{0, 0, 1}, upright.GetDirectionAtDistance(d, EndOfPathInstruction::Stop), 1e-3f);
}

TEST(VertexPathTest, ClosestDistanceOnAStraightPath) {
    const VertexPath path = Straight();
    // The offset to the side does not count, only the projection onto the line. Points before the
    // start or past the end are clamped to 0 and 10.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({3, 7, 4}), 4.0f, Tolerance);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({0, 0, -5}), 0.0f, Tolerance);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({1, 0, 50}), 10.0f, Tolerance);
}

TEST(VertexPathTest, ClosestDistanceOnACurvedPathBeatsDenseSampling) {
    const VertexPath path = Curved();
    const std::vector<Vector3> queries{{5, 0, 2}, {10, 3, 14}, {18, 0, -4}, {26, 0, 20}, {-4, 0, 1}};
    for (const Vector3& query : queries) {
        const float found = path.GetClosestDistanceAlongPath(query);
        const float foundGap = Vector3::Distance(query, path.GetPointAtDistance(found, EndOfPathInstruction::Stop));
        float bestGap = std::numeric_limits<float>::max();
        // The 4001 samples give a gap that the search must match or beat, with 1e-4 allowed for
        // rounding. Gaps are compared rather than distances along the path, as two places may be
        // almost equally near.
        for (int k = 0; k <= 4000; ++k) {
            const float d = path.Length() * static_cast<float>(k) / 4000.0f;
            bestGap = std::min(bestGap, Vector3::Distance(query, path.GetPointAtDistance(d, EndOfPathInstruction::Stop)));
        }
        EXPECT_LE(foundGap, bestGap + 1e-4f);
    }
}

TEST(VertexPathTest, ZeroLengthPathsAnswerWithTheirOnePoint) {
    const Vector3 node{4, 5, 6};
    // A single anchor has no segment, while three equal ones have segments without length; both
    // must shrink to one vertex.
    for (const BezierPath& bezier : {BezierPath(std::vector<Vector3>{node}), BezierPath(std::vector<Vector3>{node, node, node})}) {
        const VertexPath path(bezier);
        EXPECT_EQ(path.NumPoints(), 1);
        EXPECT_EQ(path.Length(), 0.0f);
        // Dividing a distance by the zero length would give NaN here.
        EXPECT_EQ(path.GetTime(0), 0.0f);
        for (auto end : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
            for (float d : {-5.0f, 0.0f, 3.0f}) {
                ExpectNear(path.GetPointAtDistance(d, end), node);
                // With no tangent to be had, the direction falls back to forward along z.
                ExpectNear(path.GetDirectionAtDistance(d, end), {0, 0, 1});
                const Quaternion q = path.GetRotationAtDistance(d, end);
                EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
            }
        }
        EXPECT_EQ(path.GetClosestDistanceAlongPath({100, 0, 0}), 0.0f);
    }
}

TEST(VertexPathTest, ClosedLoopWrapsAndItsNormalsMeet) {
    BezierPath bezier(std::vector<Vector3>{{0, 0, 0}, {10, 2, 0}, {10, 0, 10}, {0, 3, 10}}, true);
    bezier.SetGlobalNormalsAngle(90.0f);
    const VertexPath path(bezier);
    EXPECT_TRUE(path.IsClosedLoop());
    // The first point is not repeated at the end, so code walking the vertices must add the
    // closing edge itself.
    EXPECT_GT(Vector3::Distance(path.GetPoint(path.NumPoints() - 1), path.GetPoint(0)), 0.0f);
    ExpectNear(path.GetPointAtDistance(path.Length() + 1.0f), path.GetPointAtDistance(1.0f));
    // Just short of the full length the point is almost back at the start, so the length includes
    // the closing edge.
    ExpectNear(path.GetPointAtDistance(path.Length() - 1e-3f, EndOfPathInstruction::Stop), path.GetPoint(0), 1e-2f);
    const Vector3 last = path.GetNormal(path.NumPoints() - 1);
    // The anchors are not in one plane, so normals carried around the loop could arrive twisted.
    // The last vertex is one edge before the first, hence about 8 degrees of difference are
    // allowed.
    EXPECT_GT(Vector3::Dot(last, path.GetNormal(0)), 0.99f);
}

}  // namespace
}  // namespace Vestrel::Engine
