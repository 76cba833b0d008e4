/*
 * Finds a path in two stages that share the object's scratch buffers. Search runs A* over jump
 * points and leaves parent links in _nodes; PullStraight then follows those links back from the
 * goal and reduces them to the corners in _kept. FindPath wraps both, turning world points into
 * cells beforehand and grid units into world points afterwards. The links hold only until the next
 * Search, so PullStraight must directly follow a successful one for the same two nodes.
 */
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
    // Cost of the shortest way over open ground: for dx 5 and dz 2, two diagonals and three
    // straight steps, 5000 + 2 * 414 = 5828. Obstacles can only add to that, so the estimate never
    // exceeds the true remaining cost.
    return StraightCost * longer + (DiagonalCost - StraightCost) * shorter;
}

}  // namespace

bool GridPathSearch::FindPath(const GridGraph& graph, Vector3 start, Vector3 end, std::vector<Vector3>& points,
                              float nearestNodeDistance) {
    // Reset ahead of the early returns, so a rejected request does not report the previous
    // search's points or counters.
    points.clear();
    _expanded = 0;
    _gaveUp = false;
    _chainCost = 0;
    if (!graph.IsScanned() || graph.NodeCount() == 0 || !start.IsFinite() || !end.IsFinite()) return false;
    // NearestWalkable is asked only for a point on the grid, so one outside fails instead of being
    // drawn to a border node.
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
    // The two ends are added as world points instead of being converted back from _kept, so a
    // requested start or end keeps its exact coordinates and height.
    points.push_back(from);
    for (std::size_t i = 1; i + 1 < _kept.size(); ++i) {
        points.push_back(graph.FromGridUnits(_kept[i]));
    }
    points.push_back(to);
    return true;
}

// Orders the open list as a min-heap on f; of equal f the entry further along
// (larger g) comes first, then the lower node index, so every search expands
// nodes in one fixed order.
bool GridPathSearch::LaterInOpenList(const OpenEntry& a, const OpenEntry& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.g != b.g) return a.g < b.g;
    return a.node > b.node;
}

bool GridPathSearch::Search(const GridGraph& graph, int startNode, int goalNode) {
    const auto count = static_cast<std::size_t>(graph.NodeCount());
    if (_nodes.size() != count) {
        // Zeroed states with the stamp at 0 read as unvisited, because the increment below makes
        // the first live stamp 1.
        _nodes.assign(count, NodeState{});
        _stamp = 0;
    }
    if (++_stamp == 0) {
        // The stamp wrapped: forget every earlier search explicitly.
        std::fill(_nodes.begin(), _nodes.end(), NodeState{});
        _stamp = 1;
    }

    _jumps.Prepare(graph);
    const int width = graph.ScannedWidth();
    const GridCell goal = graph.CellOf(goalNode);
    // A node reached again more cheaply is queued a second time, since a heap entry cannot be
    // changed in place. The old entry stays behind and is dropped when it is popped.
    auto push = [&](int node, int parent, std::uint32_t cost, GridCell cell) {
        NodeState& state = _nodes[static_cast<std::size_t>(node)];
        if (state.closed == _stamp || (state.visited == _stamp && state.cost <= cost)) return;
        state = {_stamp, state.closed, cost, parent};
        _open.push_back({cost + OctileEstimate(cell, goal), cost, node});
        std::push_heap(_open.begin(), _open.end(), LaterInOpenList);
    };

    _open.clear();
    push(startNode, -1, 0, graph.CellOf(startNode));
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), LaterInOpenList);
        const OpenEntry entry = _open.back();
        _open.pop_back();
        NodeState& state = _nodes[static_cast<std::size_t>(entry.node)];
        // Skips outdated entries: if a node was queued at 3000 and later at 2828, the entry with g
        // 3000 no longer matches the stored cost.
        if (state.closed == _stamp || entry.g != state.cost) continue;
        // Tested after outdated entries are skipped, so only real expansions count, and before the
        // goal test, so a goal popped once the limit is used up still fails.
        if (_expanded >= maxExpandedNodes) {
            _gaveUp = true;
            return false;
        }
        state.closed = _stamp;
        ++_expanded;
        // The goal ends the search when popped, not when pushed, because a cheaper way to it may
        // turn up while it waits in the list.
        if (entry.node == goalNode) {
            _chainCost = entry.g;
            return true;
        }

        const int x = entry.node % width;
        const int z = entry.node / width;
        // The directions worth trying from here: all eight at the start,
        // otherwise those a path arriving from the parent can need.
        int directions[8][2];
        int tried = 0;
        auto consider = [&](int dx, int dz) {
            directions[tried][0] = dx;
            directions[tried][1] = dz;
            ++tried;
        };
        if (state.parent < 0) {
            for (int d = 0; d < 8; ++d) consider(StepX[d], StepZ[d]);
        } else {
            const int px = state.parent % width;
            const int pz = state.parent / width;
            // The parent may lie many nodes back, so only the signs are kept: from (3, 4) to (7,
            // 4) gives the direction (1, 0).
            const int dx = (x > px) - (x < px);
            const int dz = (z > pz) - (z < pz);
            // A diagonal step needs both straight nodes beside it walkable, so whatever lies
            // behind is reached from the parent at no greater cost without coming here. Only the
            // diagonal and its two straight parts remain.
            if (dx != 0 && dz != 0) {
                consider(dx, 0);
                consider(0, dz);
                consider(dx, dz);
            } else if (dx != 0) {
                consider(dx, 0);
                consider(dx, 1);
                consider(dx, -1);
                consider(0, 1);
                consider(0, -1);
            } else {
                consider(0, dz);
                consider(1, dz);
                consider(-1, dz);
                consider(1, 0);
                consider(-1, 0);
            }
        }
        for (int k = 0; k < tried; ++k) {
            const int dx = directions[k][0];
            const int dz = directions[k][1];
            GridCell next;
            if (!_jumps.Jump({x, z}, dx, dz, goal, next)) continue;
            const bool diagonal = dx != 0 && dz != 0;
            // On a diagonal link both differences are equal, so the larger one counts the steps
            // either way: (2, 3) to (6, 7) is 4 steps, costing 5656.
            const auto steps = static_cast<std::uint32_t>(std::max(std::abs(next.x - x), std::abs(next.z - z)));
            push(next.z * width + next.x, entry.node, entry.g + steps * (diagonal ? DiagonalCost : StraightCost), next);
        }
    }
    return false;
}

void GridPathSearch::PullStraight(const GridGraph& graph, int startNode, int goalNode, Vector2 start, Vector2 end) {
    // The search links jump points, each link straight or diagonal, so the
    // node chain can turn only at a jump point: where the link into it and
    // the link out of it run in different directions.
    _jumpPoints.clear();
    for (int node = goalNode; node != -1; node = _nodes[static_cast<std::size_t>(node)].parent) {
        _jumpPoints.push_back(graph.CellOf(node));
        if (node == startNode) break;
    }
    std::reverse(_jumpPoints.begin(), _jumpPoints.end());

    auto centre = [](GridCell cell) { return Vector2{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.z) + 0.5f}; };
    // Reduces a link to its signs, so links of different lengths in one direction compare equal
    // and add no turn.
    auto direction = [](GridCell from, GridCell to) { return GridCell{(to.x > from.x) - (to.x < from.x), (to.z > from.z) - (to.z < from.z)}; };
    _turns.clear();
    _turns.push_back(start);
    for (std::size_t i = 1; i + 1 < _jumpPoints.size(); ++i) {
        if (direction(_jumpPoints[i - 1], _jumpPoints[i]) != direction(_jumpPoints[i], _jumpPoints[i + 1])) {
            _turns.push_back(centre(_jumpPoints[i]));
        }
    }
    _turns.push_back(end);

    _kept.clear();
    _kept.push_back(_turns.front());
    std::size_t anchor = 0;
    while (anchor + 1 < _turns.size()) {
        // The next turn is accepted without a test, so the anchor advances every round and the
        // loop ends. Reaching further stops at the first turn that is not in line; later ones are
        // not tried.
        std::size_t reach = anchor + 1;
        while (reach + 1 < _turns.size() && GridLineIsWalkable(graph, _turns[anchor], _turns[reach + 1])) ++reach;
        _kept.push_back(_turns[reach]);
        anchor = reach;
    }

    // Slide each corner to the corner of its node square that shortens the
    // path most while both lines to its neighbours stay walkable.
    for (std::size_t i = 1; i + 1 < _kept.size(); ++i) {
        // The corner before has already been moved and the one after has not, so the result
        // depends on this order. The two ends never move.
        const Vector2 before = _kept[i - 1];
        const Vector2 after = _kept[i + 1];
        const Vector2 corner = _kept[i];
        float best = Vector2::Distance(before, corner) + Vector2::Distance(corner, after);
        for (const Vector2 offset : {Vector2{-0.5f, -0.5f}, Vector2{0.5f, -0.5f}, Vector2{-0.5f, 0.5f}, Vector2{0.5f, 0.5f}}) {
            // Offsets apply to the original centre, not to an already moved corner: (3.5, 4.5) can
            // become only (3, 4), (4, 4), (3, 5) or (4, 5).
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
