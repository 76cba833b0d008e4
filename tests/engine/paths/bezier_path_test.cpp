/*
 * Builds paths from anchor lists and checks the cubic segments between them through their points
 * and derivatives. It also covers closing a path, lists too short for a segment, and the revision
 * that lets a reader notice a change.
 */
#include "engine/paths/bezier_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vestrel::Engine {
namespace {

TEST(BezierPathTest, SegmentsRunThroughTheAnchorsInOrder) {
    const std::vector<Vector3> anchors{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}, {30, 5, 10}};
    const BezierPath path(anchors);
    ASSERT_EQ(path.NumSegments(), 3);
    for (int i = 0; i < path.NumSegments(); ++i) {
        const auto segment = path.SegmentPoints(i);
        // Compared exactly, without a tolerance: the ends of a segment must be the anchors
        // themselves.
        EXPECT_EQ(BezierPath::Evaluate(segment, 0.0f), anchors[static_cast<std::size_t>(i)]);
        EXPECT_EQ(BezierPath::Evaluate(segment, 1.0f), anchors[static_cast<std::size_t>(i) + 1]);
    }
}

TEST(BezierPathTest, InnerAnchorsAreSmooth) {
    const BezierPath path(std::vector<Vector3>{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}});
    const Vector3 arriving = BezierPath::Derivative(path.SegmentPoints(0), 1.0f).Normalized();
    const Vector3 leaving = BezierPath::Derivative(path.SegmentPoints(1), 0.0f).Normalized();
    EXPECT_EQ(arriving, leaving);
    // The path climbs along (1, 0, 1) and falls along (1, 0, -1), so the smooth direction between
    // them is (1, 0, 0).
    EXPECT_NEAR(arriving.x, 1.0f, 1e-5f);  // the bisector of the two neighbours
}

TEST(BezierPathTest, ClosedPathJoinsItsEnds) {
    const BezierPath path(std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, true);
    EXPECT_TRUE(path.IsClosed());
    // Three anchors give two segments when open; closing adds the one from the last anchor back to
    // the first.
    ASSERT_EQ(path.NumSegments(), 3);
    EXPECT_EQ(BezierPath::Evaluate(path.SegmentPoints(2), 1.0f), (Vector3{0, 0, 0}));
}

TEST(BezierPathTest, DegenerateAnchorListsHaveNoSegment) {
    EXPECT_EQ(BezierPath().NumSegments(), 0);
    EXPECT_EQ(BezierPath().Anchor(0), (Vector3{}));
    const BezierPath single(std::vector<Vector3>{{1, 2, 3}}, true);
    EXPECT_EQ(single.NumSegments(), 0);
    // One anchor cannot form a loop, so the request to close is dropped.
    EXPECT_FALSE(single.IsClosed());
}

TEST(BezierPathTest, NormalsAngleChangeAdvancesTheRevision) {
    BezierPath path(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}});
    const auto before = path.Revision();
    path.SetGlobalNormalsAngle(90.0f);
    EXPECT_NE(path.Revision(), before);
    EXPECT_EQ(path.GlobalNormalsAngle(), 90.0f);
}

}  // namespace
}  // namespace Vestrel::Engine
