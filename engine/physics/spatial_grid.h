// The physics' one spatial index: a uniform grid of cubic cells over a list of
// axis-aligned boxes, rebuilt from the list whenever the list changes. The
// contact search asks it for every pair of boxes that intersect, and the
// queries for the boxes near a region, so neither looks at far boxes.
//
// Each box is entered in every cell it covers. The cells live in a hash table
// of buckets laid out flat (a counting sort of the entries by bucket, each
// bucket in box order), so a build is linear and a look-up touches one short
// run of memory. A box too large for the grid (one that would cover too many
// cells, or whose corners are infinite or too far out for a cell number) goes
// on an overflow list that every search also visits, as does a box farther
// out than `CoordinateLimit`. The cell size follows the boxes: a power of two
// near twice their median size.
//
// A set of at most `SweepLimit` boxes is a grid of one cell: its pairs come
// from a sort and sweep along one axis, and every region gets every box, as
// a scan of so few costs less than hashing cells.
//
// The grid decides no order and no answer: it returns box indices in
// increasing order, each once, and the exact tests, the bounds test among
// them, stay with the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/physics/collision_shape.h"

namespace Vestrel::Engine {

class SpatialGrid {
public:
    // Replaces the boxes with `count` new ones, box i being `boundsOf(i)`.
    // Raises a length error for 2^29 boxes or more.
    template <class BoundsOf>
    void Build(std::size_t count, BoundsOf boundsOf) {
        if (count > BoxMask) throw std::length_error("A spatial grid holds fewer than 2^29 boxes.");
        _bounds.clear();
        _bounds.reserve(count);
        for (std::size_t i = 0; i < count; ++i) _bounds.push_back(boundsOf(i));
        Index();
    }

    std::size_t Size() const { return _bounds.size(); }
    // The largest extent along an axis of a box in the cells (0 with none).
    float LargestCellBoxExtent() const { return _largestExtent; }

    // Calls `visit(a, b)` with a < b once for every pair of boxes that
    // intersect, in no particular order.
    template <class Visit>
    void ForEachIntersectingPair(Visit visit) const;

    // Most boxes that one cell holds. In bench/physics_scale_bench.cpp a step
    // over up to 160 colliders costs a fifth less swept than through cells,
    // and one over 250 the same; a game world holds 26 to 130.
    static constexpr std::size_t SweepLimit = 160;
    // Whether a grid of `count` boxes gives every region every box.
    static bool GathersEveryBox(std::size_t count) { return count <= SweepLimit; }

    // Boxes in the cells lie within this distance of the origin on every
    // axis; farther ones go on the overflow list.
    static constexpr float CoordinateLimit = 1125899906842624.0f;  // 2^50

    // Replaces `out` with boxes in increasing order, each once: every box
    // that intersects `region` and, with `everyOverflowBox`, every overflow
    // box wherever it is. A region too wide for the cells to pay gets every
    // box; otherwise no others.
    void Gather(const Aabb& region, std::vector<std::uint32_t>& out, bool everyOverflowBox = false) const;

private:
    struct Cell {
        std::int32_t x;
        std::int32_t y;
        std::int32_t z;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    // A box in one of its cells. The top bits say on which axes the cell is
    // the box's lowest: two boxes meet first in a cell that is the lowest of
    // one of them on every axis.
    struct Entry {
        Cell cell;
        std::uint32_t boxAndLowest;

        std::uint32_t Box() const { return boxAndLowest & BoxMask; }
        std::uint32_t Lowest() const { return boxAndLowest >> BoxBits; }
    };
    static constexpr unsigned BoxBits = 29;
    static constexpr std::uint32_t BoxMask = (1u << BoxBits) - 1u;
    static constexpr std::uint32_t LowestOnEveryAxis = 7u;
    // The cells a box covers, corner to corner.
    struct CellRange {
        Cell lo;
        Cell hi;
    };

    void Index();
    // The one cell of a small set: the boxes in sweep order.
    void IndexOneCell();
    static float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
    template <class Visit>
    void SweepPairs(Visit visit) const;
    void ChooseCellSize();
    // The number, as a whole float, of the cell along an axis that holds the
    // coordinate.
    float CellNumber(float coordinate) const;
    bool CellRangeOf(const Aabb& bounds, CellRange& range) const;
    // The cells in use that `region` covers; false for a region with a NaN corner.
    bool ClampedCellRange(const Aabb& region, CellRange& range) const;
    std::uint32_t BucketOf(Cell cell) const;
    // On which axes `cell` is the lowest of `range`, one bit each.
    static std::uint32_t LowestOf(const CellRange& range, Cell cell) {
        return (cell.x == range.lo.x ? 1u : 0u) | (cell.y == range.lo.y ? 2u : 0u) | (cell.z == range.lo.z ? 4u : 0u);
    }
    template <class Visit>
    void ForEachCell(const CellRange& range, Visit visit) const;

    std::vector<Aabb> _bounds;
    bool _oneCell = false;
    // With one cell: the axis of the sweep, and per box that takes part
    // (those whose bounds on it are not NaN) its low bound's order key over
    // its index, sorted.
    int _sweepAxis = 0;
    std::vector<std::uint64_t> _sweep;
    float _inverseCellSize = 1.0f;
    float _largestExtent = 0.0f;
    // Per box: the cells it covers, and whether it is in them (not overflow);
    // and the overflow boxes, in increasing order.
    std::vector<CellRange> _ranges;
    std::vector<std::uint8_t> _inCells;
    std::vector<std::uint32_t> _overflow;
    // The cells covered by any box, corner to corner.
    CellRange _extent{};
    // The entries grouped by bucket, each bucket's run starting at
    // _bucketStart[bucket], and the shift that turns a cell hash into a bucket.
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _bucketStart;
    unsigned _bucketShift = 31;
    // Scratch for a build.
    std::vector<Entry> _unsorted;
    std::vector<std::uint32_t> _bucketOfEntry;
    std::vector<std::uint32_t> _fill;
    std::vector<float> _sizes;
};

template <class Visit>
void SpatialGrid::ForEachCell(const CellRange& range, Visit visit) const {
    for (std::int32_t x = range.lo.x; x <= range.hi.x; ++x) {
        for (std::int32_t y = range.lo.y; y <= range.hi.y; ++y) {
            for (std::int32_t z = range.lo.z; z <= range.hi.z; ++z) visit(Cell{x, y, z});
        }
    }
}

template <class Visit>
void SpatialGrid::SweepPairs(Visit visit) const {
    // Sorted by low bound, a box can only meet the ones after it that start
    // before it ends.
    for (std::size_t i = 0; i < _sweep.size(); ++i) {
        const std::uint32_t a = static_cast<std::uint32_t>(_sweep[i]);
        const float high = AxisOf(_bounds[a].max, _sweepAxis);
        for (std::size_t j = i + 1; j < _sweep.size(); ++j) {
            const std::uint32_t b = static_cast<std::uint32_t>(_sweep[j]);
            if (!(AxisOf(_bounds[b].min, _sweepAxis) <= high)) break;
            if (!_bounds[a].Intersects(_bounds[b])) continue;
            if (a < b) {
                visit(a, b);
            } else {
                visit(b, a);
            }
        }
    }
}

template <class Visit>
void SpatialGrid::ForEachIntersectingPair(Visit visit) const {
    if (_oneCell) {
        SweepPairs(visit);
        return;
    }
    // Two boxes in the cells meet first in the cell at the higher of their
    // lowest cells on every axis: each pair is looked at there only.
    for (std::size_t bucket = 0; bucket + 1 < _bucketStart.size(); ++bucket) {
        const std::uint32_t begin = _bucketStart[bucket];
        const std::uint32_t end = _bucketStart[bucket + 1];
        for (std::uint32_t i = begin; i < end; ++i) {
            const Entry& a = _entries[i];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Entry& b = _entries[j];
                if ((a.Lowest() | b.Lowest()) != LowestOnEveryAxis || b.Box() == a.Box() || !(b.cell == a.cell)) continue;
                if (_bounds[a.Box()].Intersects(_bounds[b.Box()])) visit(a.Box(), b.Box());
            }
        }
    }
    // An overflow box against every other box; two overflow boxes once.
    for (const std::uint32_t big : _overflow) {
        for (std::uint32_t other = 0; other < _bounds.size(); ++other) {
            if (other == big || (!_inCells[other] && other < big)) continue;
            if (!_bounds[big].Intersects(_bounds[other])) continue;
            if (other < big) {
                visit(other, big);
            } else {
                visit(big, other);
            }
        }
    }
}

}  // namespace Vestrel::Engine
