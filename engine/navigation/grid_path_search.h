// Shortest-path search on a scanned grid graph: A* over the 8-connected
// walkable nodes (a diagonal step only where both straight steps beside it are
// walkable; straight steps cost 1, diagonal ones 1.414), sped up by jump-point
// pruning (runs of equally short paths are skipped in straight and diagonal
// scans, and only the nodes where such runs must turn enter the open list;
// where each scan stops is looked up in a table made once per scan of the
// graph, so a search costs by the jump points it finds, not by the open
// ground its scans cross), then the node chain pulled straight: a line may
// join two points when it crosses no blocked node square (running along the
// edge of one, or through its corner, is allowed unless the nodes on both
// sides of the line are blocked). Each corner left is then moved to the
// corner of its node square that shortens the path most, so paths hug
// obstacles the way a string would, to within the grid's resolution.
//
// The start and the end are each taken to the walkable node nearest them
// within `nearestNodeDistance`; a point off the grid, with a coordinate that
// is not a finite number, or with no walkable node within reach, fails the
// search, as does an end that cannot be reached within `maxExpandedNodes`
// expansions (so that a goal walled off on a huge grid fails in bounded
// time). The
// point list runs from the requested start to the requested end; when a point
// had to be taken to another node, that node's centre stands in for it. The
// corners between lie at the grid's height.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/navigation/grid_graph.h"
#include "engine/navigation/grid_jump_table.h"

namespace Vestrel::Engine {

class GridPathSearch {
public:
    static constexpr float DefaultNearestNodeDistance = 2.0f;
    // Several times the nodes of the game's river grid (60 x 720), none of
    // whose searches comes near it; a search over it takes well under a
    // second.
    static constexpr int DefaultMaxExpandedNodes = 250'000;

    // The most nodes one search takes off its open list before it gives up.
    int maxExpandedNodes = DefaultMaxExpandedNodes;

    // Fills `points` and returns true when a path is found; on failure
    // `points` is left empty.
    bool FindPath(const GridGraph& graph, Vector3 start, Vector3 end, std::vector<Vector3>& points,
                  float nearestNodeDistance = DefaultNearestNodeDistance);

    // Nodes (jump points) taken off the open list by the last search.
    int LastExpandedCount() const { return _expanded; }
    // Whether the last search failed because it reached `maxExpandedNodes`.
    bool LastSearchGaveUp() const { return _gaveUp; }
    // The cost of the node chain the last successful search found, in
    // thousandths of a node (straight step 1000, diagonal 1414).
    std::uint32_t LastChainCost() const { return _chainCost; }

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
    GridJumpTable _jumps;
    std::uint32_t _stamp = 0;
    struct OpenEntry {
        std::uint32_t f;
        std::uint32_t g;
        int node;
    };
    static bool LaterInOpenList(const OpenEntry& a, const OpenEntry& b);
    std::vector<OpenEntry> _open;
    std::vector<GridCell> _jumpPoints;
    std::vector<Vector2> _turns;
    std::vector<Vector2> _kept;
    int _expanded = 0;
    bool _gaveUp = false;
    std::uint32_t _chainCost = 0;
};

}  // namespace Vestrel::Engine
