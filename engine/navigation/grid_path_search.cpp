#include "engine/navigation/grid_path_search.h"

#include "engine/navigation/grid_line_of_sight.h"

#include <algorithm>
#include <cstdlib>

namespace Vestrel::Engine {

namespace {

// Step costs in thousandths of a node: straight 1, diagonal ~sqrt(2).
constexpr std::uint32_t StraightCost = 1000;
constexpr std::uint32_t DiagonalCost = 1414;

constexpr int StepX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int StepZ[8] = {0, 0, 1, -1, 1, -1, 1, -1};

std::uint32_t OctileEstimate(GridCell a, GridCell b) {
    const auto dx = static_cast<std::uint32_t>(std::abs(a.x - b.x));
    const auto dz = static_cast<std::uint32_t>(std::abs(a.z - b.z));
    const std::uint32_t longer = std::max(dx, dz);
    const std::uint32_t shorter = std::min(dx, dz);
    return StraightCost * longer + (DiagonalCost - StraightCost) * shorter;
}

}  // namespace

bool GridPathSearch::FindPath(const GridGraph& graph, Vector3 start, Vector3 end, std::vector<Vector3>& points,
                              float nearestNodeDistance) {
    points.clear();
    _expanded = 0;
    if (!graph.IsScanned() || graph.NodeCount() == 0) return false;
    const auto startCell = graph.CellAt(start) ? graph.NearestWalkable(start, nearestNodeDistance) : std::nullopt;
    const auto goalCell = graph.CellAt(end) ? graph.NearestWalkable(end, nearestNodeDistance) : std::nullopt;
    if (!startCell || !goalCell) return false;

    const int startNode = graph.Index(*startCell);
    const int goalNode = graph.Index(*goalCell);
    if (!Search(graph, startNode, goalNode)) return false;

    const Vector3 from = graph.CellAt(start) == startCell ? start : graph.NodePosition(*startCell);
    const Vector3 to = graph.CellAt(end) == goalCell ? end : graph.NodePosition(*goalCell);
    PullStraight(graph, startNode, goalNode, graph.ToGridUnits(from), graph.ToGridUnits(to));
    points.reserve(_kept.size());
    points.push_back(from);
    for (std::size_t i = 1; i + 1 < _kept.size(); ++i) {
        points.push_back(graph.FromGridUnits(_kept[i]));
    }
    points.push_back(to);
    return true;
}

bool GridPathSearch::Search(const GridGraph& graph, int startNode, int goalNode) {
    const auto count = static_cast<std::size_t>(graph.NodeCount());
    if (_nodes.size() != count) {
        _nodes.assign(count, NodeState{});
        _stamp = 0;
    }
    if (++_stamp == 0) {
        // The stamp wrapped: forget every earlier search explicitly.
        std::fill(_nodes.begin(), _nodes.end(), NodeState{});
        _stamp = 1;
    }
    if (_buckets.size() != BucketCount) _buckets.resize(BucketCount);

    const int width = graph.ScannedWidth();
    const int depth = graph.ScannedDepth();
    const std::uint8_t* walkable = graph.Walkable().data();
    const GridCell goal = graph.CellOf(goalNode);
    auto estimate = [&](int x, int z) { return OctileEstimate({x, z}, goal); };

    std::size_t open = 0;
    auto push = [&](int node, std::uint32_t f) {
        _buckets[f % BucketCount].push_back(node);
        ++open;
    };
    const GridCell start = graph.CellOf(startNode);
    std::uint32_t current = estimate(start.x, start.z);
    _nodes[static_cast<std::size_t>(startNode)] = {_stamp, 0, 0, -1};
    push(startNode, current);

    bool found = false;
    while (open > 0) {
        std::vector<int>& bucket = _buckets[current % BucketCount];
        if (bucket.empty()) {
            ++current;
            continue;
        }
        const int node = bucket.back();
        bucket.pop_back();
        --open;
        NodeState& state = _nodes[static_cast<std::size_t>(node)];
        if (state.closed == _stamp) continue;
        state.closed = _stamp;
        ++_expanded;
        if (node == goalNode) {
            found = true;
            break;
        }

        const int x = node % width;
        const int z = node / width;
        const std::uint32_t g = state.cost;
        for (int direction = 0; direction < 8; ++direction) {
            const int nx = x + StepX[direction];
            const int nz = z + StepZ[direction];
            if (nx < 0 || nz < 0 || nx >= width || nz >= depth) continue;
            const int next = nz * width + nx;
            const auto j = static_cast<std::size_t>(next);
            NodeState& neighbour = _nodes[j];
            if (!walkable[j] || neighbour.closed == _stamp) continue;
            const bool diagonal = direction >= 4;
            if (diagonal && (!walkable[static_cast<std::size_t>(z * width + nx)] ||
                             !walkable[static_cast<std::size_t>(nz * width + x)])) {
                continue;
            }
            const std::uint32_t cost = g + (diagonal ? DiagonalCost : StraightCost);
            if (neighbour.visited == _stamp && neighbour.cost <= cost) continue;
            neighbour = {_stamp, neighbour.closed, cost, node};
            push(next, cost + estimate(nx, nz));
        }
    }
    for (std::vector<int>& bucket : _buckets) bucket.clear();
    return found;
}

void GridPathSearch::PullStraight(const GridGraph& graph, int startNode, int goalNode, Vector2 start, Vector2 end) {
    _chain.clear();
    for (int node = goalNode; node != -1; node = _nodes[static_cast<std::size_t>(node)].parent) {
        _chain.push_back(graph.CellOf(node));
        if (node == startNode) break;
    }
    std::reverse(_chain.begin(), _chain.end());

    // Only the nodes where the chain turns can be corners of the pulled path.
    auto centre = [](GridCell cell) { return Vector2{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.z) + 0.5f}; };
    _turns.clear();
    _turns.push_back(start);
    for (std::size_t i = 1; i + 1 < _chain.size(); ++i) {
        const int inX = _chain[i].x - _chain[i - 1].x;
        const int inZ = _chain[i].z - _chain[i - 1].z;
        const int outX = _chain[i + 1].x - _chain[i].x;
        const int outZ = _chain[i + 1].z - _chain[i].z;
        if (inX != outX || inZ != outZ) _turns.push_back(centre(_chain[i]));
    }
    _turns.push_back(end);

    _kept.clear();
    _kept.push_back(_turns.front());
    std::size_t anchor = 0;
    while (anchor + 1 < _turns.size()) {
        std::size_t reach = anchor + 1;
        while (reach + 1 < _turns.size() && GridLineIsWalkable(graph, _turns[anchor], _turns[reach + 1])) ++reach;
        _kept.push_back(_turns[reach]);
        anchor = reach;
    }

    // Slide each corner to the corner of its node square that shortens the
    // path most while both lines to its neighbours stay walkable.
    for (std::size_t i = 1; i + 1 < _kept.size(); ++i) {
        const Vector2 before = _kept[i - 1];
        const Vector2 after = _kept[i + 1];
        const Vector2 corner = _kept[i];
        float best = Vector2::Distance(before, corner) + Vector2::Distance(corner, after);
        for (const Vector2 offset : {Vector2{-0.5f, -0.5f}, Vector2{0.5f, -0.5f}, Vector2{-0.5f, 0.5f}, Vector2{0.5f, 0.5f}}) {
            const Vector2 candidate = corner + offset;
            const float length = Vector2::Distance(before, candidate) + Vector2::Distance(candidate, after);
            if (length < best && GridLineIsWalkable(graph, before, candidate) && GridLineIsWalkable(graph, candidate, after)) {
                best = length;
                _kept[i] = candidate;
            }
        }
    }
}

}  // namespace Vestrel::Engine
