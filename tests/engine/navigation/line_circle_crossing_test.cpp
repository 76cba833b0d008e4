#include "engine/navigation/line_circle_crossing.h"

#include <gtest/gtest.h>

namespace Vestrel::Engine {
namespace {

struct CrossingCase {
    Vector2 center;
    Vector2 p1;
    Vector2 p2;
    float radius;
    float expected;
};

class LineCircleCrossingTest : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(LineCircleCrossingTest, Factor) {
    const CrossingCase c = GetParam();
    EXPECT_NEAR(LineCircleCrossingFactor(c.center, c.p1, c.p2, c.radius), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineCircleCrossingTest,
    ::testing::Values(
        // From inside the circle: where the segment leaves it.
        CrossingCase{{0, 0}, {0, 0}, {10, 0}, 1.0f, 0.1f},
        CrossingCase{{0, 0}, {-1, 0}, {3, 0}, 2.0f, 0.75f},
        // Both ends outside, crossing: the far crossing.
        CrossingCase{{5, 0}, {0, 0}, {10, 0}, 1.0f, 0.6f},
        // Beyond the segment's end: not clamped.
        CrossingCase{{0, 0}, {0, 0}, {1, 0}, 3.0f, 3.0f},
        // A miss: the point nearest the centre.
        CrossingCase{{5, 4}, {0, 0}, {10, 0}, 1.0f, 0.5f},
        // A segment too short to have a direction.
        CrossingCase{{0, 0}, {2, 2}, {2, 2.000001f}, 1.0f, 1.0f}));

}  // namespace
}  // namespace Vestrel::Engine
