// Where the scans of a jump-point path search stop, worked out once per scan
// of a grid graph, so that a search pays for the jump points it finds and not
// for the open ground its scans run over.
//
// A straight scan steps from a node along one axis and stops at the first
// node that is the goal or has a forced neighbour: open ground beside it whose
// square behind it (against the scan) is blocked. A diagonal scan steps
// diagonally while the diagonal step and both straight steps beside it are
// walkable, and stops at the first node that is the goal or from which a
// straight scan along either part of the diagonal stops. A scan that meets
// blocked or off-grid ground first finds nothing.
//
// Per node and direction the table holds the steps to the first stop that
// does not depend on the goal, or to the first step onto blocked ground; where
// the goal lies on the scan's way is then a matter of arithmetic.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/navigation/grid_graph.h"

namespace Vestrel::Engine {

class GridJumpTable {
public:
    // Builds the table for `graph`'s last scan unless it already holds it.
    void Prepare(const GridGraph& graph);

    // The scan from walkable `from` along (dx, dz): a straight direction (one
    // of them 0, the other +-1) or a diagonal one (both +-1). Fills `found`
    // and returns true where it stops.
    bool Jump(GridCell from, int dx, int dz, GridCell goal, GridCell& found) const;

private:
    static int Direction(int dx, int dz);
    // Per direction and node: the steps to the first stop when positive;
    // when negative, minus the steps to the first blocked one (the steps
    // before it are walkable and none of them stops).
    std::int32_t At(GridCell cell, int direction) const {
        return _steps[static_cast<std::size_t>(direction) * _size + Bordered(cell)];
    }
    // Where a node sits inside the border.
    std::size_t Bordered(GridCell cell) const {
        return (static_cast<std::size_t>(cell.z) + 1) * _stride + static_cast<std::size_t>(cell.x) + 1;
    }
    // How many steps a scan can take before it stops or is blocked.
    static std::int32_t Reach(std::int32_t steps) { return steps > 0 ? steps : -steps - 1; }
    // The step at which the scan from `from` meets the goal, or 0 if it
    // stops, is blocked or runs past the goal before.
    std::int32_t GoalStep(GridCell from, int dx, int dz, GridCell goal) const;
    void Fill(int direction, int depth);

    // Both the entries and the graph's walkable flags are laid out inside a
    // border one node wide (blocked), so that filling the table needs no
    // bounds tests.
    std::vector<std::int32_t> _steps;
    std::vector<std::uint8_t> _bordered;
    std::uint64_t _scanSerial = 0;
    int _width = 0;
    std::size_t _stride = 0;
    std::size_t _size = 0;
};

}  // namespace Vestrel::Engine
