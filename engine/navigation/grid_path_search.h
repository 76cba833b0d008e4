// Shortest-path search on a scanned grid graph: A* over the 8-connected
// walkable nodes (a diagonal step only where both straight steps beside it are
// walkable), then the node chain pulled straight: a line may join two points
// when it crosses no blocked node square (running along the edge of one, or
// through its corner, is allowed unless the nodes on both sides of the line
// are blocked). Each corner left is then moved to the corner of its node
// square that shortens the path most, so paths hug obstacles the way a string
// would, to within the grid's resolution.
//
// The start and the end are each taken to the walkable node nearest them
// within `nearestNodeDistance`; a point off the grid, or with no walkable node
// within reach, fails the search, as does an end that cannot be reached. The
// point list runs from the requested start to the requested end; when a point
// had to be taken to another node, that node's centre stands in for it. The
// corners between lie at the grid's height.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/navigation/grid_graph.h"

namespace Vestrel::Engine {

class GridPathSearch {
public:
    static constexpr float DefaultNearestNodeDistance = 2.0f;

    // Fills `points` and returns true when a path is found; on failure
    // `points` is left empty.
    bool FindPath(const GridGraph& graph, Vector3 start, Vector3 end, std::vector<Vector3>& points,
                  float nearestNodeDistance = DefaultNearestNodeDistance);

    // Nodes taken off the open list by the last search.
    int LastExpandedCount() const { return _expanded; }

private:
    struct OpenEntry {
        std::uint32_t f;
        std::uint32_t g;
        int node;
    };

    bool Search(const GridGraph& graph, int startNode, int goalNode);
    // Fills `_kept` with the pulled path in grid units, from `start` to `end`.
    void PullStraight(const GridGraph& graph, int startNode, int goalNode, Vector2 start, Vector2 end);

    std::vector<std::uint32_t> _cost;
    std::vector<int> _parent;
    std::vector<std::uint32_t> _visitedStamp;
    std::vector<std::uint32_t> _closedStamp;
    std::uint32_t _stamp = 0;
    std::vector<OpenEntry> _open;
    std::vector<GridCell> _chain;
    std::vector<Vector2> _turns;
    std::vector<Vector2> _kept;
    int _expanded = 0;
};

}  // namespace Vestrel::Engine
