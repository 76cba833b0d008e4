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
    bool Search(const GridGraph& graph, int startNode, int goalNode);
    // Fills `_kept` with the pulled path in grid units, from `start` to `end`.
    void PullStraight(const GridGraph& graph, int startNode, int goalNode, Vector2 start, Vector2 end);

    // Per node, valid for the search whose stamp it carries.
    struct NodeState {
        std::uint32_t visited = 0;
        std::uint32_t closed = 0;
        std::uint32_t cost = 0;
        int parent = -1;
    };
    std::vector<NodeState> _nodes;
    std::uint32_t _stamp = 0;
    // The open list as buckets by estimated total cost f (Dial's method): with
    // a consistent estimate f never falls during a search and rises by at
    // most two diagonal steps from one node to the next, so a ring of buckets
    // wider than that holds every open node. Within a bucket the node added
    // last comes out first, so every search expands nodes in one fixed order.
    static constexpr std::uint32_t BucketCount = 4096;
    std::vector<std::vector<int>> _buckets;
    std::vector<GridCell> _chain;
    std::vector<Vector2> _turns;
    std::vector<Vector2> _kept;
    int _expanded = 0;
};

}  // namespace Vestrel::Engine
