// The spatial grid against a scan of every box: the same intersecting pairs
// and the same boxes near a region, in increasing order, for random boxes of
// every size, including huge, infinite and NaN ones.
#include "engine/physics/spatial_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace Vestrel::Engine {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

class RandomBoxes {
public:
    explicit RandomBoxes(std::uint32_t seed) : _random(seed) {}

    float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(_random() >> 8) / 16777216.0f; }
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(_random() % n); }

    // Mostly small boxes over a field `spread` wide, some large, a few
    // huge, infinite, far out or NaN.
    Aabb Next(float spread) {
        const Vector3 center{Between(-spread, spread), Between(-2.0f, 2.0f), Between(-spread, spread)};
        Vector3 half{Between(0.0f, 1.0f), Between(0.0f, 1.0f), Between(0.0f, 1.0f)};
        switch (Below(40)) {
            case 0: half = {Infinity, 1.0f, 1.0f}; break;
            case 1: return {{-Infinity, -Infinity, -Infinity}, {Infinity, Infinity, Infinity}};
            case 2: half = {1e6f, 1e6f, 1e6f}; break;
            case 3: return {{NaN, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
            case 4: return {{3e38f, 0.0f, 0.0f}, {Infinity, 1.0f, 1.0f}};
            case 5: half = {0.0f, 0.0f, 0.0f}; break;
            case 6:
            case 7: half = half * 12.0f; break;
            case 8: half = half * 0.01f; break;
            default: break;
        }
        return {center - half, center + half};
    }

private:
    std::mt19937 _random;
};

Pairs ScannedPairs(const std::vector<Aabb>& boxes) {
    Pairs pairs;
    for (std::uint32_t a = 0; a < boxes.size(); ++a) {
        for (std::uint32_t b = a + 1; b < boxes.size(); ++b) {
            if (boxes[a].Intersects(boxes[b])) pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

std::vector<std::uint32_t> ScannedNear(const std::vector<Aabb>& boxes, const Aabb& region) {
    std::vector<std::uint32_t> near;
    for (std::uint32_t box = 0; box < boxes.size(); ++box) {
        if (boxes[box].Intersects(region)) near.push_back(box);
    }
    return near;
}

struct FieldCase {
    const char* name;
    int boxes;
    float spread;
};

class SpatialGridTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SpatialGridTest, AgreesWithAScanOfEveryBox) {
    const FieldCase& field = GetParam();
    SpatialGrid grid;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        RandomBoxes random(seed);
        std::vector<Aabb> boxes;
        for (int i = 0; i < field.boxes; ++i) boxes.push_back(random.Next(field.spread));
        // The same grid object is rebuilt each round, as the physics does.
        grid.Build(boxes.size(), [&](std::size_t i) { return boxes[i]; });
        ASSERT_EQ(grid.Size(), boxes.size());

        Pairs pairs;
        grid.ForEachIntersectingPair([&](std::uint32_t a, std::uint32_t b) { pairs.emplace_back(a, b); });
        std::sort(pairs.begin(), pairs.end());
        ASSERT_EQ(pairs, ScannedPairs(boxes)) << field.name << " seed " << seed << ": each intersecting pair once";

        // A gather may give every box for a wide region, never fewer than
        // those that intersect it, in increasing order, each once.
        std::vector<std::uint32_t> near;
        for (int q = 0; q < 60; ++q) {
            const Aabb region = random.Next(field.spread * 1.2f);
            grid.Gather(region, near);
            ASSERT_TRUE(std::adjacent_find(near.begin(), near.end(), std::greater_equal<>()) == near.end())
                << field.name << " seed " << seed << " query " << q << ": increasing";
            if (near.size() != boxes.size()) {
                ASSERT_TRUE(std::all_of(near.begin(), near.end(), [&](std::uint32_t b) { return boxes[b].Intersects(region); }))
                    << field.name << " seed " << seed << " query " << q << ": only boxes it meets";
            }
            std::erase_if(near, [&](std::uint32_t b) { return !boxes[b].Intersects(region); });
            ASSERT_EQ(near, ScannedNear(boxes, region)) << field.name << " seed " << seed << " query " << q;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, SpatialGridTest,
                         ::testing::Values(FieldCase{"empty", 0, 10.0f}, FieldCase{"one", 1, 10.0f},
                                           FieldCase{"crowded", 300, 3.0f}, FieldCase{"spread", 300, 60.0f},
                                           FieldCase{"far_apart", 200, 1e6f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Small sets, one cell swept along an axis, up to the size past which the
// grid has cells.
constexpr int SweepLimit = static_cast<int>(SpatialGrid::SweepLimit);
INSTANTIATE_TEST_SUITE_P(OneCell, SpatialGridTest,
                         ::testing::Values(FieldCase{"two", 2, 1.0f}, FieldCase{"few_crowded", 40, 3.0f},
                                           FieldCase{"few_spread", 100, 60.0f}, FieldCase{"few_far_apart", 100, 1e6f},
                                           FieldCase{"at_limit", SweepLimit, 10.0f},
                                           FieldCase{"past_limit", SweepLimit + 1, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vestrel::Engine
