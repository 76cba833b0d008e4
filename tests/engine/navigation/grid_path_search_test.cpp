/*
 * Scans worlds of boxes and spheres into a grid and checks the paths found across them for reach,
 * length and clearance. Changes to the grid's settings take effect at Scan, so a graph is
 * configured, scanned and only then searched. FindPath fills the caller's vector with waypoints,
 * expected to be empty after a failure, while the search object keeps figures about its last run.
 * On random maps a plain Dijkstra supplies the expected costs, and the line-of-sight function,
 * which has tests of its own at the end, checks each path segment.
 */
#include "engine/navigation/grid_path_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <queue>
#include <vector>

#include "engine/navigation/grid_line_of_sight.h"

namespace Vestrel::Engine {
namespace {

// Starts at the second point and looks back, so an empty or one-point path has length 0.
float PathLength(const std::vector<Vector3>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
    return length;
}

// Returns a graph that is not scanned yet. Nodes are 1 unit wide, so with an even width their
// centres fall on halves: 40 nodes about the origin span -20 to 20, with centres from -19.5 to
// 19.5. A collision diameter of 0 reduces the scan to a test of each node's centre point.
GridGraph OpenGrid(int width, int depth, Vector3 center = {}) {
    GridGraph graph;
    graph.width = width;
    graph.depth = depth;
    graph.nodeSize = 1.0f;
    graph.center = center;
    graph.collisionDiameter = 0.0f;
    return graph;
}

// A wall across the middle of a 40 x 40 grid: x in [-10, 10], z in [-1, 1].
// With a point test the nodes whose centres lie in it are blocked, which is
// exactly the squares x in [-10, 10], z in [-1, 1].
struct WallFixture : ::testing::Test {
    GridGraph graph = OpenGrid(40, 40);
    WorldShape wall = WorldShape::Box({0, 0, 0}, Quaternion::Identity(), {10, 1, 1});
    GridPathSearch search;
    std::vector<Vector3> points;
    void SetUp() override {
        const std::vector<WorldShape> obstacles{wall};
        graph.Scan(obstacles);
    }
};

TEST_F(WallFixture, ScanBlocksTheNodesInsideTheObstacle) {
    // CellAt returns an optional; dereferencing it is valid here because these points lie within
    // the grid's -20 to 20.
    EXPECT_FALSE(graph.IsWalkable(*graph.CellAt({0.5f, 0, 0.5f})));
    EXPECT_FALSE(graph.IsWalkable(*graph.CellAt({9.5f, 0, -0.5f})));
    EXPECT_TRUE(graph.IsWalkable(*graph.CellAt({10.5f, 0, 0.5f})));
    EXPECT_TRUE(graph.IsWalkable(*graph.CellAt({0.5f, 0, 1.5f})));
}

TEST_F(WallFixture, PathAroundTheWallIsWithinOneNodeOfTheShortest) {
    ASSERT_TRUE(search.FindPath(graph, {0, 0, -10}, {0, 0, 10}, points));
    EXPECT_EQ(points.front(), (Vector3{0, 0, -10}));
    EXPECT_EQ(points.back(), (Vector3{0, 0, 10}));
    // The string-pulled optimum round the blocked squares: to (10, -1), along
    // the wall's end to (10, 1), then to the goal.
    const float optimum = 2.0f * std::sqrt(10.0f * 10.0f + 9.0f * 9.0f) + 2.0f;
    // The optimum is 2 * sqrt(181) + 2, about 28.91, so lengths up to about 29.91 pass. A shorter
    // path would have to cut through the wall.
    EXPECT_GE(PathLength(points), optimum - 1e-3f);
    EXPECT_LE(PathLength(points), optimum + graph.nodeSize);
    for (std::size_t i = 1; i < points.size(); ++i) {
        for (int k = 0; k <= 100; ++k) {
            const Vector3 p = Vector3::Lerp(points[i - 1], points[i], static_cast<float>(k) / 100.0f);
            // Samples 101 points on each segment. The small margin lets a path run along the
            // wall's border, which the optimum itself does.
            EXPECT_FALSE(std::abs(p.x) < 10.0f - 1e-3f && std::abs(p.z) < 1.0f - 1e-3f) << "inside the wall at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(WallFixture, EndpointsOffTheGridOrUnreachableFail) {
    EXPECT_FALSE(search.FindPath(graph, {0, 0, -10}, {0, 0, 25}, points));
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(search.FindPath(graph, {-30, 0, 0}, {0, 0, 10}, points));
    // NaN makes every ordered comparison false, so a range check that only looks for values below
    // or above the limits would let it through.
    EXPECT_FALSE(search.FindPath(graph, {NAN, 0, 0}, {0, 0, 10}, points));

    // A goal boxed in on every side.
    const std::vector<WorldShape> ring{
        WorldShape::Box({5, 0, 10}, Quaternion::Identity(), {3, 1, 0.5f}),
        WorldShape::Box({5, 0, 16}, Quaternion::Identity(), {3, 1, 0.5f}),
        WorldShape::Box({2, 0, 13}, Quaternion::Identity(), {0.5f, 1, 3}),
        WorldShape::Box({8, 0, 13}, Quaternion::Identity(), {0.5f, 1, 3})};
    graph.Scan(ring);
    // The four boxes enclose a pocket of x 2.5 to 7.5 and z 10.5 to 15.5 with the goal in its
    // middle. The next request, to a point outside the ring, shows that the enclosure causes the
    // failure.
    EXPECT_FALSE(search.FindPath(graph, {0, 0, -10}, {5, 0, 13}, points));
    EXPECT_TRUE(search.FindPath(graph, {0, 0, -10}, {15, 0, 13}, points));
}

TEST_F(WallFixture, StartInsideAnObstacleTakesTheNearestWalkableNode) {
    ASSERT_TRUE(search.FindPath(graph, {0.2f, 0, 0.9f}, {0, 0, 10}, points));
    // The start's own node, centred on (0.5, 0.5), is blocked. The nearest open centre is (0.5,
    // 1.5), about 0.67 away, and the path begins there instead of at the requested point.
    EXPECT_EQ(points.front(), graph.NodePosition(*graph.CellAt({0.5f, 0, 1.5f})));
    // Deep inside the wall nothing walkable is within reach.
    EXPECT_FALSE(search.FindPath(graph, {0.5f, 0, 0.5f}, {0, 0, 10}, points, 0.5f));
}

TEST(GridPathSearchTest, SameNodeGivesTheTwoRequestedPoints) {
    GridGraph graph = OpenGrid(10, 10);
    graph.Scan({});
    GridPathSearch search;
    std::vector<Vector3> points;
    // Both points fall in the square from 0 to 1, so there is no chain of nodes to follow. The
    // goal's height of 2 must survive, although the grid is flat.
    ASSERT_TRUE(search.FindPath(graph, {0.1f, 0, 0.1f}, {0.4f, 2, 0.3f}, points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], (Vector3{0.4f, 2, 0.3f}));
}

TEST(GridPathSearchTest, OpenGroundGivesAStraightLine) {
    GridGraph graph = OpenGrid(60, 720);
    graph.Scan({});
    GridPathSearch search;
    std::vector<Vector3> points;
    ASSERT_TRUE(search.FindPath(graph, {-25, 0, -355}, {27, 0, 350}, points));
    // No chain of straight and diagonal steps follows a line of 52 by 705 units, so having just
    // two points shows that the chain was pulled straight.
    EXPECT_EQ(points.size(), 2u);
}

TEST(GridPathSearchTest, MovingTheCentreAndRescanningMovesWalkability) {
    GridGraph graph = OpenGrid(20, 20);
    const std::vector<WorldShape> rock{WorldShape::Sphere({0, 0, 245}, 2.0f)};
    graph.Scan(rock);
    EXPECT_FALSE(graph.CellAt({0, 0, 245}).has_value());

    // The scanned grid covers z from -10 to 10; after the next scan it covers 230 to 250, which
    // brings the rock at 245 inside.
    graph.center.z += 240.0f;
    EXPECT_FALSE(graph.CellAt({0, 0, 245}).has_value()) << "the grid moves only when rescanned";
    graph.Scan(rock);
    ASSERT_TRUE(graph.CellAt({0, 0, 245}).has_value());
    EXPECT_FALSE(graph.IsWalkable(*graph.CellAt({0, 0, 245})));
    EXPECT_TRUE(graph.IsWalkable(*graph.CellAt({0, 0, 235})));
}

TEST(GridPathSearchTest, CollisionDiameterWidensObstacles) {
    GridGraph graph = OpenGrid(20, 20);
    graph.collisionDiameter = 3.0f;
    const std::vector<WorldShape> post{WorldShape::Sphere({0.5f, 0, 0.5f}, 0.2f)};
    graph.Scan(post);
    // The diameter adds 1.5 to the post's radius of 0.2, so centres within 1.7 are blocked: this
    // one is 1 away, the next one 2.
    EXPECT_FALSE(graph.IsWalkable(*graph.CellAt({1.5f, 0, 0.5f})));
    EXPECT_TRUE(graph.IsWalkable(*graph.CellAt({2.5f, 0, 0.5f})));
}

TEST(GridPathSearchTest, RequestsWithACoordinateThatIsNotFiniteFail) {
    GridGraph graph = OpenGrid(10, 10);
    graph.Scan({});
    GridPathSearch search;
    std::vector<Vector3> points;
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    const Vector3 here{0.5f, 0, 0.5f};
    // The first three pairs spoil only the height, which plays no part in choosing a node, so a
    // check of x and z alone would accept them.
    for (const auto& [start, end] : {std::pair{Vector3{0.5f, NAN, 0.5f}, here}, std::pair{here, Vector3{2.5f, NAN, 2.5f}},
                                     std::pair{Vector3{0.5f, Infinity, 0.5f}, here}, std::pair{here, Vector3{2.5f, 0, -Infinity}}}) {
        EXPECT_FALSE(search.FindPath(graph, start, end, points)) << start.y << " " << end.y << " " << end.z;
        EXPECT_TRUE(points.empty());
    }
}

// A 200 x 200 grid strewn with posts, its goal walled in.
struct WalledGoalFixture : ::testing::Test {
    GridGraph graph = OpenGrid(200, 200);
    GridPathSearch search;
    std::vector<Vector3> points;
    const Vector3 start{-95.5f, 0, -95.5f};
    const Vector3 walledGoal{81.5f, 0, 81.5f};
    const Vector3 openGoal{60.5f, 0, 60.5f};
    void SetUp() override {
        std::vector<WorldShape> obstacles;
        for (int z = -100; z < 100; z += 3) {
            // Rows are 3 apart, so z alternates between even and odd and every other row shifts by
            // one. Each post sits on a node's centre with radius 0.1 and therefore blocks just
            // that node.
            for (int x = -100 + (z & 1); x < 100; x += 4) {
                obstacles.push_back(WorldShape::Sphere({static_cast<float>(x) + 0.5f, 0, static_cast<float>(z) + 0.5f}, 0.1f));
            }
        }
        // Four boxes round the pocket of 78.5 to 82.5 in x and z, which holds the walled goal at
        // 81.5.
        for (const auto& [center, half] : {std::pair{Vector3{80.5f, 0, 83}, Vector3{3, 1, 0.5f}},
                                           std::pair{Vector3{80.5f, 0, 78}, Vector3{3, 1, 0.5f}},
                                           std::pair{Vector3{78, 0, 80.5f}, Vector3{0.5f, 1, 3}},
                                           std::pair{Vector3{83, 0, 80.5f}, Vector3{0.5f, 1, 3}}}) {
            obstacles.push_back(WorldShape::Box(center, Quaternion::Identity(), half));
        }
        graph.Scan(obstacles);
    }
};

TEST_F(WalledGoalFixture, AnUnreachableGoalFailsOnceTheSearchHasExpandedItsLimit) {
    // Makes sure that the goal's own node is open, so the failures below come from the walls round
    // it.
    ASSERT_TRUE(graph.IsWalkable(*graph.CellAt(walledGoal)));
    search.maxExpandedNodes = 500;
    EXPECT_FALSE(search.FindPath(graph, start, walledGoal, points));
    EXPECT_TRUE(search.LastSearchGaveUp());
    EXPECT_EQ(search.LastExpandedCount(), 500);
    EXPECT_TRUE(points.empty());

    // Within its default limit the search runs dry instead.
    search.maxExpandedNodes = GridPathSearch::DefaultMaxExpandedNodes;
    EXPECT_FALSE(search.FindPath(graph, start, walledGoal, points));
    // The flag describes the latest search only: the give-up recorded above must not carry over.
    EXPECT_FALSE(search.LastSearchGaveUp());
    EXPECT_GT(search.LastExpandedCount(), 500);
    EXPECT_TRUE(search.FindPath(graph, start, openGoal, points));
    EXPECT_FALSE(search.LastSearchGaveUp());
}

// Plain Dijkstra over the same moves and costs, as the oracle of the pruned
// search's costs.
std::optional<std::uint32_t> ShortestChainCost(const GridGraph& graph, GridCell from, GridCell to) {
    const int width = graph.ScannedWidth();
    // The maximum value marks a node not reached yet, so the first cost found for it is an
    // improvement.
    std::vector<std::uint32_t> best(static_cast<std::size_t>(graph.NodeCount()), UINT32_MAX);
    using Entry = std::pair<std::uint32_t, int>;
    // The greater comparison turns the queue round, so the cheapest entry comes out first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[static_cast<std::size_t>(graph.Index(from))] = 0;
    open.push({0, graph.Index(from)});
    while (!open.empty()) {
        const auto [cost, node] = open.top();
        open.pop();
        // An improved node is pushed again while its older entry stays queued; an entry whose cost
        // no longer matches is out of date and is skipped.
        if (cost != best[static_cast<std::size_t>(node)]) continue;
        // Step costs are positive and entries come out cheapest first, so the goal's first valid
        // entry already holds its lowest cost.
        if (node == graph.Index(to)) return cost;
        const GridCell cell = graph.CellOf(node);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                if (dx == 0 && dz == 0) continue;
                const GridCell next{cell.x + dx, cell.z + dz};
                // The neighbour may lie off the grid, so it has to pass this test before its index
                // is used on the array.
                if (!graph.IsWalkable(next)) continue;
                // A diagonal step needs both squares beside it open, so a chain cannot cut a
                // blocked corner.
                if (dx != 0 && dz != 0 && (!graph.IsWalkable({next.x, cell.z}) || !graph.IsWalkable({cell.x, next.z}))) continue;
                // Whole-number costs, with 1414 for a diagonal against 1000 for a straight step,
                // let the test compare totals for exact equality.
                const std::uint32_t step = dx != 0 && dz != 0 ? 1414u : 1000u;
                const auto j = static_cast<std::size_t>(graph.Index(next));
                if (cost + step < best[j]) {
                    best[j] = cost + step;
                    open.push({cost + step, width * next.z + next.x});
                }
            }
        }
    }
    return std::nullopt;
}

TEST(GridPathSearchTest, PrunedSearchFindsTheShortestChainOnRandomGrids) {
    std::uint32_t seed = 2024;
    auto next = [&seed] {
        // A fixed seed and wrapping unsigned arithmetic give the same maps on every run. The shift
        // drops the low bits, which repeat quickly in a generator of this kind.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    GridPathSearch search;
    std::vector<Vector3> points;
    int found = 0;
    for (int map = 0; map < 200; ++map) {
        GridGraph graph = OpenGrid(24, 18);
        std::vector<WorldShape> blocks;
        // Between 10 and 39 percent of the nodes get blocked, so both connected and cut-off pairs
        // can occur.
        const int density = 10 + static_cast<int>(next() % 30);
        for (int z = 0; z < 18; ++z) {
            for (int x = 0; x < 24; ++x) {
                if (static_cast<int>(next() % 100) < density) {
                    blocks.push_back(WorldShape::Sphere({static_cast<float>(x) - 11.5f, 0, static_cast<float>(z) - 8.5f}, 0.1f));
                }
            }
        }
        graph.Scan(blocks);
        const GridCell from{static_cast<int>(next() % 24), static_cast<int>(next() % 18)};
        const GridCell to{static_cast<int>(next() % 24), static_cast<int>(next() % 18)};
        if (!graph.IsWalkable(from) || !graph.IsWalkable(to)) continue;
        const auto oracle = ShortestChainCost(graph, from, to);
        // A reach of 0 keeps the search from moving an endpoint to another node, so it solves the
        // same problem as the oracle.
        const bool ok = search.FindPath(graph, graph.NodePosition(from), graph.NodePosition(to), points, 0.0f);
        ASSERT_EQ(ok, oracle.has_value()) << "map " << map;
        if (!ok) continue;
        ++found;
        // Compares costs and not routes, because several chains may tie for the shortest.
        EXPECT_EQ(search.LastChainCost(), *oracle) << "map " << map;
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_TRUE(GridLineIsWalkable(graph, graph.ToGridUnits(points[i - 1]), graph.ToGridUnits(points[i])))
                << "map " << map << " segment " << i;
        }
    }
    // Keeps the test from passing on nothing: maps with a blocked endpoint or no route are skipped
    // above.
    EXPECT_GT(found, 50);
}

TEST(GridLineOfSightTest, EdgesCornersAndSqueezes) {
    // Centred on (2, 2), the grid spans 0 to 4, so world x and z equal the grid units used below.
    GridGraph graph = OpenGrid(4, 4, {2, 0, 2});
    // Block squares (1, 1) and (2, 2): they touch at the corner (2, 2).
    const std::vector<WorldShape> blocks{WorldShape::Sphere({1.5f, 0, 1.5f}, 0.1f), WorldShape::Sphere({2.5f, 0, 2.5f}, 0.1f)};
    graph.Scan(blocks);
    EXPECT_FALSE(GridLineIsWalkable(graph, {0.5f, 0.5f}, {3.5f, 3.5f})) << "through a blocked square";
    EXPECT_FALSE(GridLineIsWalkable(graph, {1.5f, 2.5f}, {2.5f, 1.5f})) << "squeezing between two blocked squares";
    // Crosses the corner (1, 1), where only square (1, 1) is blocked; the line above crosses (2,
    // 2), where two opposite squares are.
    EXPECT_TRUE(GridLineIsWalkable(graph, {0.5f, 1.5f}, {1.5f, 0.5f})) << "past one blocked corner";
    EXPECT_TRUE(GridLineIsWalkable(graph, {1.0f, 0.0f}, {1.0f, 4.0f})) << "along an edge with open ground on one side";
    EXPECT_FALSE(GridLineIsWalkable(graph, {0.5f, 0.5f}, {4.5f, 0.5f})) << "off the grid";
}

TEST(GridLineOfSightTest, AWalkPastGridUnitTwoToThe24thEnds) {
    // A float cannot count whole units there: 2^24 + 1 rounds back to 2^24.
    constexpr int Far = 1 << 24;
    GridGraph graph = OpenGrid(Far + 8, 1);
    graph.Scan({});
    const float far = static_cast<float>(Far);
    // Floats are 2 apart from here on, so a walk that adds 1 to a float would never move. The
    // offsets 6 and 10 are even and therefore exact.
    EXPECT_TRUE(GridLineIsWalkable(graph, {far, 0.5f}, {far + 6.0f, 0.5f}));
    EXPECT_TRUE(GridLineIsWalkable(graph, {far + 6.0f, 0.25f}, {far - 2.0f, 0.75f}));
    EXPECT_FALSE(GridLineIsWalkable(graph, {far, 0.5f}, {far + 10.0f, 0.5f})) << "off the grid's end";
}

}  // namespace
}  // namespace Vestrel::Engine
