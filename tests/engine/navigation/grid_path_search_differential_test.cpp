// The grid path search against two oracles over random walled grids: the
// step-by-step search it replaced (the same jump points, expansions, costs and
// pulled points, bit for bit; the same line-of-sight answers) and a plain A*
// over every node (the same chain cost, a walkable pulled path no longer than
// the chain). One search object and one graph serve every map, so a table left
// over from an earlier scan would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <queue>
#include <vector>

#include "engine/navigation/grid_jump_table.h"
#include "engine/navigation/grid_line_of_sight.h"
#include "engine/navigation/grid_path_search.h"
#include "tests/engine/navigation/stepwise_path_search.h"

namespace Vestrel::Engine {
namespace {

class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}
    std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(Next() % bound); }
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::uint32_t>(high - low + 1))); }
    bool OneIn(std::uint32_t chances) { return Below(chances) == 0; }
    float Uniform(float low, float high) {
        return low + (high - low) * static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
    }

private:
    std::uint64_t Next() {
        _state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = _state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t _state;
};

// Which nodes of a width x depth grid are blocked; scanned into a graph with
// one-unit nodes centred on the origin, a node blocked exactly when marked.
struct BlockedNodes {
    int width = 0;
    int depth = 0;
    std::vector<bool> blocked;

    BlockedNodes(int w, int d) : width(w), depth(d), blocked(static_cast<std::size_t>(w) * static_cast<std::size_t>(d)) {}
    void Block(int x, int z) {
        if (x >= 0 && z >= 0 && x < width && z < depth) blocked[static_cast<std::size_t>(z * width + x)] = true;
    }
    void ScanInto(GridGraph& graph) const {
        graph.width = width;
        graph.depth = depth;
        graph.nodeSize = 1.0f;
        graph.center = {};
        graph.collisionDiameter = 0.0f;
        std::vector<WorldShape> posts;
        for (int z = 0; z < depth; ++z) {
            for (int x = 0; x < width; ++x) {
                if (!blocked[static_cast<std::size_t>(z * width + x)]) continue;
                posts.push_back(WorldShape::Sphere({static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f, 0,
                                                    static_cast<float>(z) + 0.5f - static_cast<float>(depth) * 0.5f},
                                                   0.1f));
            }
        }
        graph.Scan(posts);
    }
};

// Walls right across the grid with a few gaps, blocks, and scattered posts;
// now and then a grid one node wide or deep, or nearly open.
BlockedNodes RandomWalledGrid(Random& random, int largest) {
    const bool thin = random.OneIn(12);
    BlockedNodes nodes(thin && random.OneIn(2) ? 1 : random.Between(1, largest), thin ? 1 : random.Between(1, largest));
    const int walls = random.Between(0, 4);
    for (int wall = 0; wall < walls; ++wall) {
        const bool acrossX = random.OneIn(2);
        const int length = acrossX ? nodes.width : nodes.depth;
        const int at = random.Between(0, (acrossX ? nodes.depth : nodes.width) - 1);
        std::vector<bool> gap(static_cast<std::size_t>(length));
        for (int gaps = random.Between(1, 3); gaps > 0; --gaps) {
            const int start = random.Between(0, length - 1);
            for (int i = start; i < std::min(length, start + random.Between(1, 3)); ++i) gap[static_cast<std::size_t>(i)] = true;
        }
        for (int i = 0; i < length; ++i) {
            if (!gap[static_cast<std::size_t>(i)]) acrossX ? nodes.Block(i, at) : nodes.Block(at, i);
        }
    }
    for (int blocks = random.Between(0, 2); blocks > 0; --blocks) {
        const int x0 = random.Between(0, nodes.width - 1);
        const int z0 = random.Between(0, nodes.depth - 1);
        const int x1 = x0 + random.Between(0, 5);
        const int z1 = z0 + random.Between(0, 5);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) nodes.Block(x, z);
        }
    }
    const auto density = random.Below(random.OneIn(4) ? 2 : 16);
    for (int z = 0; z < nodes.depth; ++z) {
        for (int x = 0; x < nodes.width; ++x) {
            if (random.Below(100) < density) nodes.Block(x, z);
        }
    }
    return nodes;
}

// A point to path from or to, in world units: a node centre, or anywhere on
// or just off the grid (in a blocked node, on a node's edge or corner).
Vector3 RandomEndpoint(Random& random, const GridGraph& graph) {
    const float width = static_cast<float>(graph.ScannedWidth());
    const float depth = static_cast<float>(graph.ScannedDepth());
    Vector2 units;
    switch (random.Below(3)) {
        case 0:
            units = {static_cast<float>(random.Below(graph.ScannedWidth())) + 0.5f,
                     static_cast<float>(random.Below(graph.ScannedDepth())) + 0.5f};
            break;
        case 1:
            units = {static_cast<float>(random.Between(0, graph.ScannedWidth())),
                     static_cast<float>(random.Between(0, graph.ScannedDepth()))};
            break;
        default:
            units = {random.Uniform(-1.0f, width + 1.0f), random.Uniform(-1.0f, depth + 1.0f)};
    }
    return graph.FromGridUnits(units);
}

void ExpectSamePoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected, int map) {
    ASSERT_EQ(actual.size(), expected.size()) << "map " << map;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(actual[i].x == expected[i].x && actual[i].y == expected[i].y && actual[i].z == expected[i].z)
            << "map " << map << " point " << i << ": " << actual[i].x << ", " << actual[i].z << " against " << expected[i].x
            << ", " << expected[i].z;
    }
}

// Asks both searches for the same path and expects the same answer in every
// detail.
void ExpectSameSearch(GridPathSearch& search, Stepwise::PathSearch& stepwise, const GridGraph& graph, Vector3 start,
                      Vector3 end, float nearestNodeDistance, int map) {
    std::vector<Vector3> points;
    std::vector<Vector3> expected;
    const bool found = search.FindPath(graph, start, end, points, nearestNodeDistance);
    ASSERT_EQ(found, stepwise.FindPath(graph, start, end, expected, nearestNodeDistance)) << "map " << map;
    EXPECT_EQ(search.LastExpandedCount(), stepwise.LastExpandedCount()) << "map " << map;
    EXPECT_EQ(search.LastSearchGaveUp(), stepwise.LastSearchGaveUp()) << "map " << map;
    EXPECT_EQ(search.LastChainCost(), stepwise.LastChainCost()) << "map " << map;
    ExpectSamePoints(points, expected, map);
}

TEST(GridJumpTableTest, StopsWhereTheStepwiseScansStop) {
    Random random(11);
    GridGraph graph;
    GridJumpTable table;
    constexpr int DirectionX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    constexpr int DirectionZ[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    int stops = 0;
    for (int map = 0; map < 120; ++map) {
        RandomWalledGrid(random, 24).ScanInto(graph);
        table.Prepare(graph);
        const int width = graph.ScannedWidth();
        const int depth = graph.ScannedDepth();
        for (int z = 0; z < depth; ++z) {
            for (int x = 0; x < width; ++x) {
                const GridCell from{x, z};
                if (!graph.IsWalkable(from)) continue;
                for (int d = 0; d < 8; ++d) {
                    const int dx = DirectionX[d];
                    const int dz = DirectionZ[d];
                    // Goals anywhere, on the scan's line, and where a
                    // diagonal's straight parts run.
                    const int along = random.Between(1, std::max(width, depth));
                    const int aside = random.Between(1, std::max(width, depth));
                    const GridCell goals[] = {{random.Between(0, width - 1), random.Between(0, depth - 1)},
                                              {x + along * dx, z + along * dz},
                                              {x + along * dx + (random.OneIn(2) ? aside * dx : 0),
                                               z + along * dz + (random.OneIn(2) ? 0 : aside * dz)}};
                    for (const GridCell goal : goals) {
                        GridCell found{-1, -1};
                        GridCell expected{-1, -1};
                        const bool stopped = table.Jump(from, dx, dz, goal, found);
                        ASSERT_EQ(stopped, Stepwise::Jump(graph, from, dx, dz, goal, expected))
                            << "map " << map << " from " << x << ", " << z << " along " << dx << ", " << dz << " goal "
                            << goal.x << ", " << goal.z;
                        if (!stopped) continue;
                        ++stops;
                        ASSERT_EQ(found, expected) << "map " << map << " from " << x << ", " << z << " along " << dx << ", "
                                                   << dz << " goal " << goal.x << ", " << goal.z;
                    }
                }
            }
        }
    }
    EXPECT_GT(stops, 10'000);
}

TEST(GridPathSearchDifferentialTest, FindsWhatTheStepwiseSearchFindsOnRandomWalledGrids) {
    Random random(29);
    GridGraph graph;
    GridPathSearch search;
    Stepwise::PathSearch stepwise;
    int found = 0;
    for (int map = 0; map < 300; ++map) {
        RandomWalledGrid(random, 48).ScanInto(graph);
        for (int request = 0; request < 8; ++request) {
            const Vector3 start = RandomEndpoint(random, graph);
            const Vector3 end = RandomEndpoint(random, graph);
            const float nearest = static_cast<float>(random.Below(3));
            const int limit = random.OneIn(6) ? random.Between(1, 20) : GridPathSearch::DefaultMaxExpandedNodes;
            search.maxExpandedNodes = limit;
            stepwise.maxExpandedNodes = limit;
            ExpectSameSearch(search, stepwise, graph, start, end, nearest, map);
            if (HasFatalFailure()) return;
            found += search.LastChainCost() > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(found, 800);
}

// The game's kind of grid: a river 60 nodes across and 720 long, nodes
// blocked within half a node of five walls that leave a gap at alternate
// banks and of rocks strewn down its length; paths from end to end.
TEST(GridPathSearchDifferentialTest, FindsWhatTheStepwiseSearchFindsDownARiver) {
    Random random(5);
    GridGraph graph;
    graph.width = 60;
    graph.depth = 720;
    graph.center = {0, 0, 360};
    std::vector<WorldShape> obstacles;
    for (int i = 1; i <= 5; ++i) {
        obstacles.push_back(WorldShape::Box({i % 2 == 0 ? 6.0f : -6.0f, 0, 120.0f * static_cast<float>(i)},
                                            Quaternion::Identity(), {24, 2, 1}));
    }
    for (int i = 0; i < 80; ++i) {
        obstacles.push_back(WorldShape::Sphere({random.Uniform(-28, 28), 0, random.Uniform(20, 700)}, random.Uniform(1, 4)));
    }
    graph.Scan(obstacles);
    GridPathSearch search;
    Stepwise::PathSearch stepwise;
    for (int request = 0; request < 40; ++request) {
        const Vector3 start{random.Uniform(-30, 30), 0, random.Uniform(0, 720)};
        const Vector3 end{random.Uniform(-30, 30), 0, random.Uniform(0, 720)};
        ExpectSameSearch(search, stepwise, graph, start, end, GridPathSearch::DefaultNearestNodeDistance, request);
        if (HasFatalFailure()) return;
    }
}

// A plain A* over every walkable node, with the costs and tie rules the
// search promises: straight steps 1000, diagonal 1414 where both straight
// steps beside it are walkable; the octile estimate; of equal f the larger g,
// then the lower node index. The chain's straight and diagonal steps.
struct Chain {
    std::uint32_t cost = 0;
    int straight = 0;
    int diagonal = 0;
};

std::optional<Chain> PlainAStar(const GridGraph& graph, GridCell from, GridCell to) {
    const int width = graph.ScannedWidth();
    const auto count = static_cast<std::size_t>(graph.NodeCount());
    std::vector<std::uint32_t> best(count, UINT32_MAX);
    std::vector<int> parent(count, -1);
    std::vector<bool> closed(count);
    struct Entry {
        std::uint32_t f;
        std::uint32_t g;
        int node;
        bool operator<(const Entry& other) const {
            if (f != other.f) return f > other.f;
            if (g != other.g) return g < other.g;
            return node > other.node;
        }
    };
    auto estimate = [&](GridCell cell) {
        const auto dx = static_cast<std::uint32_t>(std::abs(cell.x - to.x));
        const auto dz = static_cast<std::uint32_t>(std::abs(cell.z - to.z));
        return 1000 * std::max(dx, dz) + 414 * std::min(dx, dz);
    };
    std::priority_queue<Entry> open;
    best[static_cast<std::size_t>(graph.Index(from))] = 0;
    open.push({estimate(from), 0, graph.Index(from)});
    while (!open.empty()) {
        const Entry entry = open.top();
        open.pop();
        const auto index = static_cast<std::size_t>(entry.node);
        if (closed[index] || entry.g != best[index]) continue;
        closed[index] = true;
        if (entry.node == graph.Index(to)) {
            Chain chain{entry.g, 0, 0};
            for (int node = entry.node; parent[static_cast<std::size_t>(node)] != -1; node = parent[static_cast<std::size_t>(node)]) {
                const GridCell a = graph.CellOf(node);
                const GridCell b = graph.CellOf(parent[static_cast<std::size_t>(node)]);
                (a.x != b.x && a.z != b.z ? chain.diagonal : chain.straight) += 1;
            }
            return chain;
        }
        const GridCell cell = graph.CellOf(entry.node);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const GridCell next{cell.x + dx, cell.z + dz};
                if ((dx == 0 && dz == 0) || !graph.IsWalkable(next)) continue;
                const bool diagonal = dx != 0 && dz != 0;
                if (diagonal && (!graph.IsWalkable({next.x, cell.z}) || !graph.IsWalkable({cell.x, next.z}))) continue;
                const std::uint32_t g = entry.g + (diagonal ? 1414u : 1000u);
                const auto j = static_cast<std::size_t>(next.z * width + next.x);
                if (closed[j] || g >= best[j]) continue;
                best[j] = g;
                parent[j] = entry.node;
                open.push({g + estimate(next), g, static_cast<int>(j)});
            }
        }
    }
    return std::nullopt;
}

TEST(GridPathSearchDifferentialTest, CostsWhatAPlainAStarCostsOnRandomWalledGrids) {
    Random random(47);
    GridGraph graph;
    GridPathSearch search;
    std::vector<Vector3> points;
    int found = 0;
    for (int map = 0; map < 300; ++map) {
        RandomWalledGrid(random, 40).ScanInto(graph);
        for (int request = 0; request < 4; ++request) {
            const GridCell from{random.Between(0, graph.ScannedWidth() - 1), random.Between(0, graph.ScannedDepth() - 1)};
            const GridCell to{random.Between(0, graph.ScannedWidth() - 1), random.Between(0, graph.ScannedDepth() - 1)};
            if (!graph.IsWalkable(from) || !graph.IsWalkable(to)) continue;
            const std::optional<Chain> chain = PlainAStar(graph, from, to);
            const Vector3 start = graph.NodePosition(from);
            const Vector3 end = graph.NodePosition(to);
            ASSERT_EQ(search.FindPath(graph, start, end, points, 0.0f), chain.has_value()) << "map " << map;
            if (!chain) continue;
            ++found;
            EXPECT_EQ(search.LastChainCost(), chain->cost) << "map " << map;
            ASSERT_GE(points.size(), 2u);
            EXPECT_EQ(points.front(), start);
            EXPECT_EQ(points.back(), end);
            double length = 0.0;
            for (std::size_t i = 1; i < points.size(); ++i) {
                EXPECT_TRUE(Stepwise::LineIsWalkable(graph, graph.ToGridUnits(points[i - 1]), graph.ToGridUnits(points[i])))
                    << "map " << map << " segment " << i;
                length += Vector3::Distance(points[i - 1], points[i]);
            }
            // Equal costs mean equal step counts at this size, so every
            // shortest chain is as long as this one, and pulling one straight
            // only shortens it.
            EXPECT_LE(length, chain->straight + chain->diagonal * std::sqrt(2.0) + 1e-3) << "map " << map;
            EXPECT_GE(length, Vector3::Distance(start, end) - 1e-3) << "map " << map;
        }
    }
    EXPECT_GT(found, 500);
}

// A coordinate for a line's end, in grid units: anywhere from just off the
// grid to just beyond it, a node's centre, a grid line, or just either side
// of a grid line around the walk's on-line tolerance and the margins of its
// leaps.
float RandomCoordinate(Random& random, int size) {
    constexpr float Offsets[] = {1e-5f, 5e-5f, 9.9e-5f, 1e-4f, 1.02e-4f, 2e-4f, 5e-3f, 9.9e-3f, 0.01f, 0.0102f, 0.02f, 0.5f};
    const auto line = static_cast<float>(random.Between(-1, size + 1));
    switch (random.Below(4)) {
        case 0:
            return random.Uniform(-1.5f, static_cast<float>(size) + 1.5f);
        case 1:
            return line + 0.5f;
        case 2:
            return line;
        default:
            return line + (random.OneIn(2) ? 1.0f : -1.0f) * Offsets[random.Below(std::size(Offsets))];
    }
}

// Compares the walk's answer for a line with the stepwise walk's, and counts
// the answers, so that a test can show that both came up often.
struct LineComparison {
    int walkable = 0;
    int lines = 0;

    void Expect(const GridGraph& graph, Vector2 from, Vector2 to, int map) {
        const bool answer = GridLineIsWalkable(graph, from, to);
        EXPECT_EQ(answer, Stepwise::LineIsWalkable(graph, from, to))
            << "map " << map << " from " << from.x << ", " << from.y << " to " << to.x << ", " << to.y;
        walkable += answer ? 1 : 0;
        ++lines;
    }
    void ExpectBothAnswersOften() const {
        EXPECT_GT(walkable, lines / 10);
        EXPECT_LT(walkable, lines - lines / 10);
    }
};

TEST(GridLineOfSightDifferentialTest, AnswersWhatTheStepwiseWalkAnswers) {
    Random random(83);
    GridGraph graph;
    LineComparison comparison;
    for (int map = 0; map < 240; ++map) {
        // Every third grid wide and nearly open, for long leaps.
        BlockedNodes nodes = map % 3 == 0 ? BlockedNodes(random.Between(60, 120), random.Between(60, 120)) : RandomWalledGrid(random, 40);
        if (map % 3 == 0) {
            for (int posts = random.Between(0, 30); posts > 0; --posts) nodes.Block(random.Between(0, nodes.width - 1), random.Between(0, nodes.depth - 1));
        }
        nodes.ScanInto(graph);
        for (int line = 0; line < 150; ++line) {
            const Vector2 from{RandomCoordinate(random, nodes.width), RandomCoordinate(random, nodes.depth)};
            Vector2 to{RandomCoordinate(random, nodes.width), RandomCoordinate(random, nodes.depth)};
            const auto run = static_cast<float>(random.Between(-nodes.width, nodes.width));
            switch (random.Below(5)) {
                case 0:  // along one axis
                    (random.OneIn(2) ? to.x : to.y) = random.OneIn(2) ? from.x : from.y;
                    break;
                case 1:  // at 45 degrees
                    to = from + Vector2{run, random.OneIn(2) ? run : -run};
                    break;
                case 2:  // a slope of small whole numbers
                    to = from + Vector2{run, run * static_cast<float>(random.Between(-3, 3)) / static_cast<float>(random.Between(1, 3))};
                    break;
                default:
                    break;
            }
            if (random.OneIn(2)) std::swap(to.x, to.y);
            comparison.Expect(graph, from, to, map);
        }
        if (HasFailure()) return;
    }
    comparison.ExpectBothAnswersOften();
}

// Lines laid first, over open ground, then squares blocked where they pass
// close by: on the line, just beside it, at the corners it runs through, in
// pairs touching at a corner. Whether each line (and each reversed) is
// walkable then turns on which squares it touches exactly.
TEST(GridLineOfSightDifferentialTest, AnswersWhatTheStepwiseWalkAnswersCloseBesideBlockedSquares) {
    Random random(101);
    GridGraph graph;
    LineComparison comparison;
    for (int map = 0; map < 400; ++map) {
        BlockedNodes nodes(random.Between(30, 90), random.Between(30, 90));
        std::vector<std::pair<Vector2, Vector2>> laid;
        for (int line = 0; line < 12; ++line) {
            const Vector2 from{RandomCoordinate(random, nodes.width), RandomCoordinate(random, nodes.depth)};
            const auto run = static_cast<float>(random.Between(-nodes.width, nodes.width));
            const float rise = random.OneIn(3) ? (random.OneIn(2) ? run : -run)
                                               : run * static_cast<float>(random.Between(-4, 4)) / static_cast<float>(random.Between(1, 4));
            Vector2 to = random.OneIn(4) ? Vector2{RandomCoordinate(random, nodes.width), RandomCoordinate(random, nodes.depth)}
                                         : from + Vector2{run, rise};
            if (random.OneIn(2)) std::swap(to.x, to.y);
            if (random.OneIn(8)) to.x = from.x;
            laid.push_back({from, to});
            for (int near = random.Between(0, 3); near > 0; --near) {
                const float s = random.Uniform(0.0f, 1.0f);
                const Vector2 at = from + (to - from) * s;
                const float aside = random.OneIn(3) ? 0.0f : random.Uniform(-1.2f, 1.2f);
                const Vector2 normal = Vector2{from.y - to.y, to.x - from.x}.Normalized();
                const Vector2 square = at + normal * aside;
                const int x = static_cast<int>(std::floor(square.x));
                const int z = static_cast<int>(std::floor(square.y));
                nodes.Block(x, z);
                // Now and then the square touching it at a corner, so the
                // line may have to squeeze between the two.
                if (random.OneIn(2)) nodes.Block(x + (random.OneIn(2) ? 1 : -1), z + (random.OneIn(2) ? 1 : -1));
            }
        }
        nodes.ScanInto(graph);
        for (const auto& [from, to] : laid) {
            comparison.Expect(graph, from, to, map);
            comparison.Expect(graph, to, from, map);
        }
        if (HasFailure()) return;
    }
    comparison.ExpectBothAnswersOften();
}

// Against a look at every blocked node and the grid's edge.
TEST(GridGraphTest, ClearanceCountsTheStepsToTheNearestBlockedNodeOrTheEdge) {
    Random random(3);
    GridGraph graph;
    for (int map = 0; map < 60; ++map) {
        const BlockedNodes nodes = RandomWalledGrid(random, 30);
        nodes.ScanInto(graph);
        ASSERT_EQ(graph.Clearance().size(), static_cast<std::size_t>(graph.NodeCount()));
        for (int z = 0; z < nodes.depth; ++z) {
            for (int x = 0; x < nodes.width; ++x) {
                int nearest = std::min({x + 1, nodes.width - x, z + 1, nodes.depth - z});
                for (int bz = 0; bz < nodes.depth; ++bz) {
                    for (int bx = 0; bx < nodes.width; ++bx) {
                        if (nodes.blocked[static_cast<std::size_t>(bz * nodes.width + bx)]) {
                            nearest = std::min(nearest, std::max(std::abs(bx - x), std::abs(bz - z)));
                        }
                    }
                }
                ASSERT_EQ(graph.Clearance()[static_cast<std::size_t>(graph.Index({x, z}))], nearest)
                    << "map " << map << " node " << x << ", " << z;
            }
        }
    }
    // Open ground further from the edge than a byte counts stops at the cap.
    BlockedNodes(600, 600).ScanInto(graph);
    for (const GridCell cell : {GridCell{0, 0}, GridCell{254, 300}, GridCell{300, 300}, GridCell{599, 345}, GridCell{340, 345}}) {
        const int edge = std::min({cell.x + 1, 600 - cell.x, cell.z + 1, 600 - cell.z});
        EXPECT_EQ(graph.Clearance()[static_cast<std::size_t>(graph.Index(cell))], std::min(edge, GridGraph::MaxClearance));
    }
}

}  // namespace
}  // namespace Vestrel::Engine
