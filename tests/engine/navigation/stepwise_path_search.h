// The grid path search as it was before its scans were looked up in a table
// and its line walk leapt over open ground: every jump-point scan steps node
// by node and every line is walked square by square. Kept as the oracle that
// the engine's search must match exactly: the same jump points, expansions,
// costs and pulled points.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/navigation/grid_graph.h"

namespace Vestrel::Engine::Stepwise {

// The straight (one of dx, dz zero) or diagonal scan from walkable (x, z):
// the node it stops at, if any.
bool Jump(const GridGraph& graph, GridCell from, int dx, int dz, GridCell goal, GridCell& found);

bool LineIsWalkable(const GridGraph& graph, Vector2 from, Vector2 to);

class PathSearch {
public:
    int maxExpandedNodes = 250'000;

    bool FindPath(const GridGraph& graph, Vector3 start, Vector3 end, std::vector<Vector3>& points,
                  float nearestNodeDistance = 2.0f);

    int LastExpandedCount() const { return _expanded; }
    bool LastSearchGaveUp() const { return _gaveUp; }
    std::uint32_t LastChainCost() const { return _chainCost; }

private:
    bool Search(const GridGraph& graph, int startNode, int goalNode);
    void PullStraight(const GridGraph& graph, int startNode, int goalNode, Vector2 start, Vector2 end);

    struct NodeState {
        bool closed = false;
        bool visited = false;
        std::uint32_t cost = 0;
        int parent = -1;
    };
    std::vector<NodeState> _nodes;
    struct OpenEntry {
        std::uint32_t f;
        std::uint32_t g;
        int node;
    };
    std::vector<OpenEntry> _open;
    std::vector<GridCell> _chain;
    std::vector<Vector2> _turns;
    std::vector<Vector2> _kept;
    int _expanded = 0;
    bool _gaveUp = false;
    std::uint32_t _chainCost = 0;
};

}  // namespace Vestrel::Engine::Stepwise
