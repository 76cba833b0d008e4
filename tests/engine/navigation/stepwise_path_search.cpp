/*
 * Finds a grid path by A* over jump points, then straightens it. FindPath snaps both ends to
 * walkable cells and runs Search, which records in _nodes the parent of each jump point it
 * reaches. PullStraight walks those parents back from the goal, so it may run only after a Search
 * that returned true. It leaves its corners in _kept, in grid units, and FindPath turns them into
 * world points. The working vectors are members that each call refills, so one PathSearch can
 * serve only one search at a time.
 */
#include "tests/engine/navigation/stepwise_path_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Vestrel::Engine::Stepwise {

namespace {

// Whole-number costs add up exactly, so equal routes compare equal and ties break the same way on
// every run.
constexpr std::uint32_t StraightCost = 1000;
constexpr std::uint32_t DiagonalCost = 1414;

constexpr int StepX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int StepZ[8] = {0, 0, 1, -1, 1, -1, 1, -1};

// The cost over open ground: diagonals for the shorter offset, straight steps for the rest.
// Offsets of 5 and 2 give 1000 * 5 + 414 * 2 = 5828, the same as two diagonals and three
// straights.
std::uint32_t OctileEstimate(GridCell a, GridCell b) {
    const auto dx = static_cast<std::uint32_t>(std::abs(a.x - b.x));
    const auto dz = static_cast<std::uint32_t>(std::abs(a.z - b.z));
    return StraightCost * std::max(dx, dz) + (DiagonalCost - StraightCost) * std::min(dx, dz);
}

// The scans have no bounds check of their own; they rely on this being false beyond the grid's
// edge.
bool Free(const GridGraph& graph, int x, int z) { return graph.IsWalkable({x, z}); }

// True where a side cell is open but the one behind it is blocked. Moving with dx = 1 onto (5, 3),
// that is (5, 4) open and (4, 4) blocked: a diagonal from (4, 3) would cut the blocked corner, so
// the turn has to be made here.
bool ForcedStraight(const GridGraph& graph, int x, int z, int dx, int dz) {
    if (dx != 0) {
        return (Free(graph, x, z + 1) && !Free(graph, x - dx, z + 1)) || (Free(graph, x, z - 1) && !Free(graph, x - dx, z - 1));
    }
    return (Free(graph, x + 1, z) && !Free(graph, x + 1, z - dz)) || (Free(graph, x - 1, z) && !Free(graph, x - 1, z - dz));
}

// The starting cell itself is not tested, and `found` is written only when the scan succeeds.
bool JumpStraight(const GridGraph& graph, int x, int z, int dx, int dz, GridCell goal, GridCell& found) {
    for (;;) {
        x += dx;
        z += dz;
        if (!Free(graph, x, z)) return false;
        if ((x == goal.x && z == goal.z) || ForcedStraight(graph, x, z, dx, dz)) {
            found = {x, z};
            return true;
        }
    }
}

bool JumpDiagonal(const GridGraph& graph, int x, int z, int dx, int dz, GridCell goal, GridCell& found) {
    for (;;) {
        // A diagonal step needs both cells beside it open as well as its target, so a path never
        // cuts a corner.
        if (!Free(graph, x + dx, z) || !Free(graph, x, z + dz) || !Free(graph, x + dx, z + dz)) return false;
        x += dx;
        z += dz;
        GridCell ignored;
        // A diagonal stops where either of its straight components would find something, since the
        // search must branch off there. Only the fact of a find matters, so the cell is dropped;
        // the search scans again when it expands this node.
        if ((x == goal.x && z == goal.z) || JumpStraight(graph, x, z, dx, 0, goal, ignored) ||
            JumpStraight(graph, x, z, 0, dz, goal, ignored)) {
            found = {x, z};
            return true;
        }
    }
}

constexpr double OnLine = 1e-4;

bool IsIntegral(double value) { return std::abs(value - std::round(value)) < OnLine; }

// The range is checked on the doubles, before the cast, because converting an out-of-range double
// to int is undefined. The negated form also refuses NaN.
bool Walkable(const GridGraph& graph, double x, double z) {
    const double fx = std::floor(x);
    const double fz = std::floor(z);
    if (!(fx >= 0.0 && fz >= 0.0 && fx < graph.ScannedWidth() && fz < graph.ScannedDepth())) return false;
    return graph.IsWalkable({static_cast<int>(fx), static_cast<int>(fz)});
}

// The line parameter at which the next grid line is met, or 2.0, beyond the end at 1.0, when this
// axis does not move. From 0.5 with step 4 at t = 0 the next line is 1, so the result is 0.125.
// The OnLine margin makes a point that rounding left just short of a line count as on it, so the
// walk moves on to the following line instead of meeting the same one again.
double NextCrossing(double start, double step, double t) {
    if (step == 0.0) return 2.0;
    const double here = start + step * t;
    const double line = step > 0.0 ? std::floor(here + OnLine) + 1.0 : std::ceil(here - OnLine) - 1.0;
    return (line - start) / step;
}

}  // namespace

// The direction must not be (0, 0): a straight scan would then stand still.
bool Jump(const GridGraph& graph, GridCell from, int dx, int dz, GridCell goal, GridCell& found) {
    return dx != 0 && dz != 0 ? JumpDiagonal(graph, from.x, from.z, dx, dz, goal, found)
                              : JumpStraight(graph, from.x, from.z, dx, dz, goal, found);
}

bool LineIsWalkable(const GridGraph& graph, Vector2 from, Vector2 to) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return false;
    const double fromX = from.x;
    const double fromZ = from.y;
    const double dx = static_cast<double>(to.x) - fromX;
    const double dz = static_cast<double>(to.y) - fromZ;
    // A line lying exactly on a grid line borders two rows of cells and belongs to neither, so one
    // open side is enough at each stretch.
    const bool alongX = dz == 0.0 && IsIntegral(fromZ);
    const bool alongZ = dx == 0.0 && IsIntegral(fromX);
    // Both hold only for a single point on a grid corner, where any of the four cells around it
    // will do.
    if (alongX && alongZ) return Walkable(graph, fromX, fromZ) || Walkable(graph, fromX - 1.0, fromZ) ||
                                 Walkable(graph, fromX, fromZ - 1.0) || Walkable(graph, fromX - 1.0, fromZ - 1.0);
    double t = 0.0;
    while (t < 1.0) {
        const double next = std::min({NextCrossing(fromX, dx, t), NextCrossing(fromZ, dz, t), 1.0});
        // Between two crossings the line stays in one cell, and the midpoint is the place farthest
        // from both edges, where rounding cannot pick the wrong cell.
        const double mid = 0.5 * (t + next);
        const double x = fromX + dx * mid;
        const double z = fromZ + dz * mid;
        if (alongX) {
            const double line = std::round(z);
            if (!Walkable(graph, x, line) && !Walkable(graph, x, line - 1.0)) return false;
        } else if (alongZ) {
            const double line = std::round(x);
            if (!Walkable(graph, line, z) && !Walkable(graph, line - 1.0, z)) return false;
        } else if (!Walkable(graph, x, z)) {
            return false;
        }
        if (next >= 1.0) break;
        const double cx = fromX + dx * next;
        const double cz = fromZ + dz * next;
        // Passing through a grid corner skips the two cells beside it. Heading up both axes
        // through (3, 3), those are the cells at (3.5, 2.5) and (2.5, 3.5); the line is refused
        // only when both are blocked. A corner at the very end is not tested, as the loop has
        // ended by then.
        if (!alongX && !alongZ && IsIntegral(cx) && IsIntegral(cz)) {
            const double sx = dx > 0.0 ? 0.5 : -0.5;
            const double sz = dz > 0.0 ? 0.5 : -0.5;
            const double rx = std::round(cx);
            const double rz = std::round(cz);
            if (!Walkable(graph, rx + sx, rz - sz) && !Walkable(graph, rx - sx, rz + sz)) return false;
        }
        t = next;
    }
    return true;
}

bool PathSearch::FindPath(const GridGraph& graph, Vector3 start, Vector3 end, std::vector<Vector3>& points,
                          float nearestNodeDistance) {
    points.clear();
    _expanded = 0;
    _gaveUp = false;
    _chainCost = 0;
    if (!graph.IsScanned() || graph.NodeCount() == 0 || !start.IsFinite() || !end.IsFinite()) return false;
    // An end outside the grid fails at once and is not snapped onto it.
    const auto startCell = graph.CellAt(start) ? graph.NearestWalkable(start, nearestNodeDistance) : std::nullopt;
    const auto goalCell = graph.CellAt(end) ? graph.NearestWalkable(end, nearestNodeDistance) : std::nullopt;
    if (!startCell || !goalCell) return false;
    const int startNode = graph.Index(*startCell);
    const int goalNode = graph.Index(*goalCell);
    if (!Search(graph, startNode, goalNode)) return false;
    // The caller's exact point is kept when its own cell was the one chosen; otherwise the path
    // starts or ends at the substitute node.
    const Vector3 from = graph.CellAt(start) == startCell ? start : graph.NodePosition(*startCell);
    const Vector3 to = graph.CellAt(end) == goalCell ? end : graph.NodePosition(*goalCell);
    PullStraight(graph, startNode, goalNode, graph.ToGridUnits(from), graph.ToGridUnits(to));
    points.push_back(from);
    // The first and last kept points are skipped because `from` and `to` go in unconverted, free
    // of the rounding of a trip through grid units.
    for (std::size_t i = 1; i + 1 < _kept.size(); ++i) points.push_back(graph.FromGridUnits(_kept[i]));
    points.push_back(to);
    return true;
}

bool PathSearch::Search(const GridGraph& graph, int startNode, int goalNode) {
    _nodes.assign(static_cast<std::size_t>(graph.NodeCount()), NodeState{});
    const int width = graph.ScannedWidth();
    const GridCell goal = graph.CellOf(goalNode);
    // A standard heap keeps its greatest element in front, so this orders by what should come out
    // last: lowest f first, then the larger g, then the lower node index, which leaves no ties
    // between different nodes.
    auto later = [](const OpenEntry& a, const OpenEntry& b) {
        if (a.f != b.f) return a.f > b.f;
        if (a.g != b.g) return a.g < b.g;
        return a.node > b.node;
    };
    // A cheaper route adds a second entry and leaves the old one in the heap, to be dropped when
    // it is popped.
    auto push = [&](int node, int parent, std::uint32_t cost, GridCell cell) {
        NodeState& state = _nodes[static_cast<std::size_t>(node)];
        if (state.closed || (state.visited && state.cost <= cost)) return;
        state = {state.closed, true, cost, parent};
        _open.push_back({cost + OctileEstimate(cell, goal), cost, node});
        std::push_heap(_open.begin(), _open.end(), later);
    };
    _open.clear();
    push(startNode, -1, 0, graph.CellOf(startNode));
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), later);
        const OpenEntry entry = _open.back();
        _open.pop_back();
        NodeState& state = _nodes[static_cast<std::size_t>(entry.node)];
        if (state.closed || entry.g != state.cost) continue;
        // Checked after outdated entries are dropped, so they do not use up the limit. Reaching
        // the goal counts as an expansion too: if the limit is already spent when the goal is
        // popped, the search gives up.
        if (_expanded >= maxExpandedNodes) {
            _gaveUp = true;
            return false;
        }
        state.closed = true;
        ++_expanded;
        if (entry.node == goalNode) {
            _chainCost = entry.g;
            return true;
        }
        const int x = entry.node % width;
        const int z = entry.node / width;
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
            // The parent may lie many cells back, but always along a straight or diagonal line, so
            // the signs of the offsets give the direction of travel.
            const int dx = (x > state.parent % width) - (x < state.parent % width);
            const int dz = (z > state.parent / width) - (z < state.parent / width);
            if (dx != 0 && dz != 0) {
                consider(dx, 0);
                consider(0, dz);
                consider(dx, dz);
            } else if (dx != 0) {
                // Sideways moves are included because a straight scan stops beside an opening that
                // can only be entered by a right-angled turn.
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
            if (!Jump(graph, {x, z}, dx, dz, goal, next)) continue;
            const bool diagonal = dx != 0 && dz != 0;
            // The larger offset is the number of steps for either kind of jump: (2, 2) to (5, 5)
            // is three diagonals, 4242.
            const auto steps = static_cast<std::uint32_t>(std::max(std::abs(next.x - x), std::abs(next.z - z)));
            push(next.z * width + next.x, entry.node, entry.g + steps * (diagonal ? DiagonalCost : StraightCost), next);
        }
    }
    return false;
}

void PathSearch::PullStraight(const GridGraph& graph, int startNode, int goalNode, Vector2 start, Vector2 end) {
    _chain.clear();
    for (int node = goalNode; node != -1; node = _nodes[static_cast<std::size_t>(node)].parent) {
        const GridCell cell = graph.CellOf(node);
        if (!_chain.empty()) {
            GridCell walk = _chain.back();
            // Fills in the cells between jump points, so that neighbours in the chain are one step
            // apart and turns show up as a change of step. From (5, 5) back to its parent (2, 2)
            // this adds (4, 4) and (3, 3).
            while (walk.x != cell.x || walk.z != cell.z) {
                walk.x += (cell.x > walk.x) - (cell.x < walk.x);
                walk.z += (cell.z > walk.z) - (cell.z < walk.z);
                if (walk.x != cell.x || walk.z != cell.z) _chain.push_back(walk);
            }
        }
        _chain.push_back(cell);
        if (node == startNode) break;
    }
    std::reverse(_chain.begin(), _chain.end());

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
    // Stretches each leg until the first turn that cannot be seen from the anchor. The very next
    // turn is taken without a test, so the loop always advances.
    while (anchor + 1 < _turns.size()) {
        std::size_t reach = anchor + 1;
        while (reach + 1 < _turns.size() && LineIsWalkable(graph, _turns[anchor], _turns[reach + 1])) ++reach;
        _kept.push_back(_turns[reach]);
        anchor = reach;
    }
    // Tries moving each corner from its cell's centre to one of the cell's four corners, (3.5,
    // 2.5) to (3, 2) for example, and keeps the shortest walkable choice. `before` has already
    // been moved by the previous round while `after` has not, so the order of the loop affects the
    // result.
    for (std::size_t i = 1; i + 1 < _kept.size(); ++i) {
        const Vector2 before = _kept[i - 1];
        const Vector2 after = _kept[i + 1];
        const Vector2 corner = _kept[i];
        float best = Vector2::Distance(before, corner) + Vector2::Distance(corner, after);
        for (const Vector2 offset : {Vector2{-0.5f, -0.5f}, Vector2{0.5f, -0.5f}, Vector2{-0.5f, 0.5f}, Vector2{0.5f, 0.5f}}) {
            const Vector2 candidate = corner + offset;
            const float length = Vector2::Distance(before, candidate) + Vector2::Distance(candidate, after);
            if (length < best && LineIsWalkable(graph, before, candidate) && LineIsWalkable(graph, candidate, after)) {
                best = length;
                _kept[i] = candidate;
            }
        }
    }
}

}  // namespace Vestrel::Engine::Stepwise
