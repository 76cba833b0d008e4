// The spatial grid against a scan of every box: the same intersecting pairs
// (but those of two boxes whose classes share a bit) and the same boxes near
// a region, in increasing order or (leaving out some classes) once each, for
// random boxes of every size, including huge, infinite and NaN ones, spread
// out, far out, stacked at one point or of sizes that differ by many powers
// of two, and regions the other way round; from a grid that sweeps a few
// boxes in one cell and from one that has cells for any number. And the
// grid's own memory, which stays linear in the boxes whatever they are.
#include "engine/physics/spatial_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Vestrel::Engine {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Where the boxes stand and how large they are.
enum class Layout {
    // Over a field, mostly small, some large.
    Field,
    // Over +-1e30 on every axis, with a field's share near the origin.
    Far,
    // Half of them centred on one point.
    Stacked,
    // Six in ten of half size 0.01, the others of 0.43.
    MixedSizes,
    // Half sizes from 2^-10 to 2^40.
    Scales,
};

class RandomBoxes {
public:
    explicit RandomBoxes(std::uint32_t seed, Layout layout = Layout::Field) : _random(seed), _layout(layout) {}

    float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(_random() >> 8) / 16777216.0f; }
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(_random() % n); }

    // Boxes of the layout over a field `spread` wide, a few huge, infinite,
    // far out or NaN.
    Aabb Next(float spread) {
        Vector3 center{Between(-spread, spread), Between(-2.0f, 2.0f), Between(-spread, spread)};
        Vector3 half{Between(0.0f, 1.0f), Between(0.0f, 1.0f), Between(0.0f, 1.0f)};
        if (_layout == Layout::Far && Below(4) != 0) center = Vector3{Between(-1, 1), Between(-1, 1), Between(-1, 1)} * 1e30f;
        if (_layout == Layout::Stacked && Below(2) == 0) center = {0.5f, 0.25f, -0.5f};
        if (_layout == Layout::MixedSizes) {
            const float size = Below(10) < 6 ? 0.01f : 0.43f;
            half = {size, size, size};
        }
        if (_layout == Layout::Scales) half = half * std::ldexp(1.0f, static_cast<int>(Below(51)) - 10);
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

    // The region turned the other way round on some axes.
    Aabb Inverted(Aabb region) {
        const std::uint32_t axes = 1 + Below(7);
        if ((axes & 1u) != 0) std::swap(region.min.x, region.max.x);
        if ((axes & 2u) != 0) std::swap(region.min.y, region.max.y);
        if ((axes & 4u) != 0) std::swap(region.min.z, region.max.z);
        return region;
    }

private:
    std::mt19937 _random;
    Layout _layout;
};

using Classes = std::vector<std::uint8_t>;

Pairs ScannedPairs(const std::vector<Aabb>& boxes, const Classes& classes) {
    Pairs pairs;
    for (std::uint32_t a = 0; a < boxes.size(); ++a) {
        for (std::uint32_t b = a + 1; b < boxes.size(); ++b) {
            if ((classes[a] & classes[b]) == 0 && boxes[a].Intersects(boxes[b])) pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

std::vector<std::uint32_t> ScannedNear(const std::vector<Aabb>& boxes, const Aabb& region, const Classes& classes = {},
                                       std::uint8_t leaveOut = 0) {
    std::vector<std::uint32_t> near;
    for (std::uint32_t box = 0; box < boxes.size(); ++box) {
        if (!classes.empty() && (classes[box] & leaveOut) != 0) continue;
        if (boxes[box].Intersects(region)) near.push_back(box);
    }
    return near;
}

struct FieldCase {
    const char* name;
    int boxes;
    float spread;
    Layout layout = Layout::Field;
};

class SpatialGridTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SpatialGridTest, AgreesWithAScanOfEveryBox) {
    const FieldCase& field = GetParam();
    // Rebuilt each round, as the physics does.
    SpatialGrid swept;
    SpatialGrid cellsOnly(0);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        RandomBoxes random(seed, field.layout);
        std::vector<Aabb> boxes;
        Classes classes;
        // Every class 0; a few of other classes; each class a quarter; most
        // of class 3.
        const std::array<std::uint32_t, 4> percentOfClass0 = std::array<std::array<std::uint32_t, 4>, 4>{
            {{100, 0, 0, 0}, {50, 20, 20, 10}, {25, 25, 25, 25}, {5, 5, 5, 85}}}[seed % 4];
        for (int i = 0; i < field.boxes; ++i) {
            boxes.push_back(random.Next(field.spread));
            std::uint32_t roll = random.Below(100);
            std::uint8_t boxClass = 0;
            while (boxClass < 3 && roll >= percentOfClass0[boxClass]) roll -= percentOfClass0[boxClass++];
            classes.push_back(boxClass);
        }
        for (SpatialGrid* grid : {&swept, &cellsOnly}) {
            const std::string where = std::string(field.name) + " seed " + std::to_string(seed) +
                                      (grid == &swept ? " swept" : " in cells");
            grid->Build(
                boxes.size(), [&](std::size_t i) { return boxes[i]; }, [&](std::size_t i) { return classes[i]; });
            ASSERT_EQ(grid->Size(), boxes.size());

            Pairs pairs;
            grid->ForEachIntersectingPair([&](std::uint32_t a, std::uint32_t b) { pairs.emplace_back(a, b); });
            std::sort(pairs.begin(), pairs.end());
            ASSERT_EQ(pairs, ScannedPairs(boxes, classes)) << where << ": each intersecting pair once";

            std::vector<std::uint32_t> byPlace;
            grid->ForEachBoxByPlace([&](std::uint32_t box) { byPlace.push_back(box); });
            std::sort(byPlace.begin(), byPlace.end());
            std::vector<std::uint32_t> every(boxes.size());
            std::iota(every.begin(), every.end(), 0u);
            ASSERT_EQ(byPlace, every) << where << ": every box once by place";

            // A gather gives exactly the boxes that intersect the region, in
            // increasing order, each once, however wide it is; the boxes near
            // a region, leaving out some classes, come each once.
            std::vector<std::uint32_t> near;
            for (int q = 0; q < 60; ++q) {
                const Aabb region =
                    q % 4 == 3 ? random.Inverted(random.Next(field.spread * 1.2f)) : random.Next(field.spread * 1.2f);
                grid->Gather(region, near);
                ASSERT_TRUE(std::adjacent_find(near.begin(), near.end(), std::greater_equal<>()) == near.end())
                    << where << " query " << q << ": increasing";
                ASSERT_EQ(near, ScannedNear(boxes, region)) << where << " query " << q;

                const auto leaveOut = static_cast<std::uint8_t>(q % 4);
                near.clear();
                grid->ForEachBoxNear(region, leaveOut, [&](std::uint32_t box) { near.push_back(box); });
                std::sort(near.begin(), near.end());
                ASSERT_EQ(near, ScannedNear(boxes, region, classes, leaveOut))
                    << where << " query " << q << " leaving out " << int{leaveOut};
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, SpatialGridTest,
                         ::testing::Values(FieldCase{"empty", 0, 10.0f}, FieldCase{"one", 1, 10.0f},
                                           FieldCase{"crowded", 300, 3.0f}, FieldCase{"spread", 300, 60.0f},
                                           FieldCase{"far_apart", 200, 1e6f}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Hostile, SpatialGridTest,
                         ::testing::Values(FieldCase{"far_out", 300, 20.0f, Layout::Far},
                                           FieldCase{"stacked", 300, 20.0f, Layout::Stacked},
                                           FieldCase{"mixed_sizes", 400, 10.0f, Layout::MixedSizes},
                                           FieldCase{"scales", 300, 1e4f, Layout::Scales},
                                           FieldCase{"few_stacked", 100, 20.0f, Layout::Stacked}),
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

// A region whose minimum exceeds its maximum gets what `Aabb::Intersects`
// accepts for it: the boxes that span the gap between its corners, from a
// grid of cells and from a grid of one cell.
TEST(SpatialGridInvertedRegionTest, GetsTheBoxesThatSpanTheGap) {
    struct RegionCase {
        const char* name;
        Aabb region;
        bool empty;
    };
    // The gaps cross the boundaries of cells of every size about 8.
    const RegionCase regions[] = {
        {"inverted_across_x_and_z", {{12.0f, -0.2f, 12.0f}, {4.0f, 0.2f, 4.0f}}, false},
        {"inverted_across_y", {{3.0f, 0.3f, 3.0f}, {5.0f, -0.3f, 5.0f}}, false},
        {"inverted_on_every_axis", {{10.0f, 0.1f, 10.0f}, {6.0f, -0.1f, 6.0f}}, false},
        {"wider_than_every_box", {{20.0f, 0.0f, 4.0f}, {-20.0f, 0.0f, 4.0f}}, true},
    };
    for (const int count : {static_cast<int>(SpatialGrid::SweepLimit) - 60, 400}) {
        // A lattice of boxes 2 apart, every fifth one wide enough to span a
        // gap of 8.
        std::vector<Aabb> boxes;
        for (int i = 0; i < count; ++i) {
            const Vector3 center{static_cast<float>(i % 20) * 2.0f, 0.0f, static_cast<float>(i / 20) * 2.0f};
            const float half = i % 5 == 4 ? 6.0f : 0.4f;
            boxes.push_back({center - Vector3{half, 0.5f, half}, center + Vector3{half, 0.5f, half}});
        }
        SpatialGrid grid;
        grid.Build(boxes.size(), [&](std::size_t i) { return boxes[i]; });
        const bool oneCell = SpatialGrid::GathersEveryBox(boxes.size());
        std::vector<std::uint32_t> near;
        for (const RegionCase& c : regions) {
            const std::vector<std::uint32_t> expected = ScannedNear(boxes, c.region);
            ASSERT_EQ(expected.empty(), c.empty) << c.name;
            grid.Gather(c.region, near);
            EXPECT_EQ(near, expected) << c.name << (oneCell ? " in one cell" : " in cells");
        }
    }
}

// The grid's own storage stays within a stated number of bytes per box,
// whatever the boxes' sizes and places: each box is in at most eight cells.
// With the mix of sizes a grid of cells one size for all took some
// 6 KB per box.
TEST(SpatialGridMemoryTest, StaysWithinAFixedNumberOfBytesPerBox) {
    constexpr std::size_t Boxes = 100'000;
    constexpr std::size_t BytesPerBox = 400;
    struct MixCase {
        const char* name;
        Layout layout;
        float spread;
    };
    for (const MixCase& c : {MixCase{"mixed_sizes", Layout::MixedSizes, 160.0f}, MixCase{"scales", Layout::Scales, 1e4f},
                             MixCase{"far_out", Layout::Far, 100.0f}, MixCase{"stacked", Layout::Stacked, 100.0f}}) {
        RandomBoxes random(7, c.layout);
        std::vector<Aabb> boxes;
        for (std::size_t i = 0; i < Boxes; ++i) boxes.push_back(random.Next(c.spread));
        SpatialGrid grid;
        grid.Build(boxes.size(), [&](std::size_t i) { return boxes[i]; });
        EXPECT_LE(grid.AllocatedBytes(), BytesPerBox * Boxes) << c.name << ": " << grid.AllocatedBytes() / Boxes << " per box";
    }
}

}  // namespace
}  // namespace Vestrel::Engine
