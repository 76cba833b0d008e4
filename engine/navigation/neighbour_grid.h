// A uniform grid over points in a plane, rebuilt in linear time, that hands
// out the points that may lie within a reach of a place: those in the block of
// five by five cells around it, the cells being a little wider than half the
// reach. Every point outside that block is further than the reach, and so
// far that its squared float distance, however rounded, is not below the
// reach squared: a search through the grid finds what a search through every
// point finds.
//
// Points that are not finite are never filed: their float distance to any
// point is infinite or not a number. When the points spread so wide that the
// grid would need more cells than a few per point, the cells widen instead
// (down to one cell holding everything), so the grid's size follows the
// number of points, not the extent of the world.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/math/vector2.h"

namespace Vestrel::Engine {

class NeighbourGrid {
public:
    struct Point {
        Vector2 position;
        std::size_t id = 0;
    };

    // Empties the grid; Build() files what is added after.
    void Clear();
    void Add(std::size_t id, Vector2 position);
    // Files the added points for searches within `reach` (its magnitude).
    void Build(float reach);

    // Calls `visit(point)` for every filed point that may lie within the
    // reach of `position`, `position`'s own point included; in no particular
    // order.
    template <typename Visit>
    void ForEachNear(Vector2 position, Visit&& visit) const {
        if (_columns == 0 || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
        const int column = Cell(position.x, _originX, _columns);
        const int row = Cell(position.y, _originY, _rows);
        const int firstColumn = std::max(column - BlockReach, 0);
        const int lastColumn = std::min(column + BlockReach, _columns - 1);
        for (int r = std::max(row - BlockReach, 0); r <= std::min(row + BlockReach, _rows - 1); ++r) {
            const auto rowStart = static_cast<std::size_t>(r) * static_cast<std::size_t>(_columns);
            const std::size_t begin = _cellStart[rowStart + static_cast<std::size_t>(firstColumn)];
            const std::size_t end = _cellStart[rowStart + static_cast<std::size_t>(lastColumn) + 1];
            for (std::size_t i = begin; i < end; ++i) visit(_filed[i]);
        }
    }

private:
    // A search looks this many cells each way from the cell of its place.
    static constexpr int BlockReach = 2;

    // The cell along one axis of the coordinate `value`, from
    // -BlockReach - 1 before the first cell to `count + BlockReach` after the
    // last (further out the block around it holds no cell).
    int Cell(float value, double origin, int count) const;

    std::vector<Point> _added;
    // The added points in cell order (rows of columns), each cell's points in
    // the order they were added; cell c holds _filed[_cellStart[c]] up to
    // _filed[_cellStart[c + 1]].
    std::vector<Point> _filed;
    std::vector<std::size_t> _cellStart;
    std::vector<std::size_t> _cellOf;
    double _originX = 0.0;
    double _originY = 0.0;
    double _cellSize = 1.0;
    int _columns = 0;
    int _rows = 0;
};

}  // namespace Vestrel::Engine
