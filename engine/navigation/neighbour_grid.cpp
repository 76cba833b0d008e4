#include "engine/navigation/neighbour_grid.h"

#include <limits>

namespace Vestrel::Engine {

namespace {

// Cells are this much wider than the reach over the block's reach in cells,
// so that the rounding of the cell arithmetic (in double, a few parts in 2^52
// of the grid's width in cells) cannot put two points further apart in cells
// than the block reaches when they are within the reach: a point outside the
// block is a block's reach of whole cells away, further than the reach.
constexpr double CellMargin = 1.0 + 1.0 / 64.0;

// A grid has at most this many cells per point, and this many besides.
constexpr double CellsPerPoint = 8.0;
constexpr double SpareCells = 16.0;

}  // namespace

void NeighbourGrid::Clear() { _added.clear(); }

void NeighbourGrid::Add(std::size_t id, Vector2 position) {
    if (std::isfinite(position.x) && std::isfinite(position.y)) _added.push_back({position, id});
}

int NeighbourGrid::Cell(float value, double origin, int count) const {
    const double cell = std::floor((static_cast<double>(value) - origin) / _cellSize);
    return static_cast<int>(std::clamp(cell, -BlockReach - 1.0, static_cast<double>(count) + BlockReach));
}

void NeighbourGrid::Build(float reach) {
    _filed.clear();
    _cellStart.clear();
    _columns = 0;
    _rows = 0;
    if (_added.empty()) return;

    double minX = _added[0].position.x;
    double maxX = minX;
    double minY = _added[0].position.y;
    double maxY = minY;
    for (const Point& point : _added) {
        minX = std::min(minX, static_cast<double>(point.position.x));
        maxX = std::max(maxX, static_cast<double>(point.position.x));
        minY = std::min(minY, static_cast<double>(point.position.y));
        maxY = std::max(maxY, static_cast<double>(point.position.y));
    }
    _originX = minX;
    _originY = minY;

    // A reach of zero or not a number finds nothing: one cell serves.
    _cellSize = std::abs(static_cast<double>(reach)) * CellMargin / BlockReach;
    if (!(_cellSize > 0.0)) _cellSize = std::numeric_limits<double>::infinity();
    const double spanX = maxX - minX;
    const double spanY = maxY - minY;
    const double maxCells = CellsPerPoint * static_cast<double>(_added.size()) + SpareCells;
    auto along = [this](double span) { return std::floor(span / _cellSize) + 1.0; };
    while (along(spanX) * along(spanY) > maxCells) _cellSize *= 2.0;
    _columns = static_cast<int>(along(spanX));
    _rows = static_cast<int>(along(spanY));

    // Counting sort by cell: the points of a cell stay in the order added.
    const auto cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    _cellStart.assign(cells + 1, 0);
    _cellOf.resize(_added.size());
    for (std::size_t i = 0; i < _added.size(); ++i) {
        const int column = std::clamp(Cell(_added[i].position.x, _originX, _columns), 0, _columns - 1);
        const int row = std::clamp(Cell(_added[i].position.y, _originY, _rows), 0, _rows - 1);
        _cellOf[i] = static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(column);
        ++_cellStart[_cellOf[i] + 1];
    }
    for (std::size_t c = 1; c <= cells; ++c) _cellStart[c] += _cellStart[c - 1];
    _filed.resize(_added.size());
    // Each cell's start runs on to its end while its points are placed, which
    // is the next cell's start; then every start moves back one cell.
    for (std::size_t i = 0; i < _added.size(); ++i) _filed[_cellStart[_cellOf[i]]++] = _added[i];
    for (std::size_t c = cells; c > 0; --c) _cellStart[c] = _cellStart[c - 1];
    _cellStart[0] = 0;
}

}  // namespace Vestrel::Engine
