// The physics' one spatial index: grids of cubic cells over a list of
// axis-aligned boxes, rebuilt from the list whenever the list changes. The
// contact search asks it for every pair of boxes that intersect, and the
// queries for the boxes near a region, so neither looks at far boxes.
//
// The cells come in levels, each twice as coarse as the one below it. The
// finest has a cell size that follows the boxes: a power of two near twice
// their median size. A box is entered in the finest level where it covers at
// most two cells along each axis and where its cell numbers stay small, so
// that a box holds at most eight cells whatever its size, and a box far out
// (up to the largest float; an infinite corner counts as the largest float)
// holds few coarse cells rather than many fine ones: memory and build time
// are linear in the boxes for any mix of sizes and places. A box with a NaN
// corner intersects nothing and is in no cell. Each level's cells live in a
// hash table of buckets laid out flat (a counting sort of the entries by
// bucket), so a build is linear and a look-up touches one short run of
// memory.
//
// A set of at most `SweepLimit` boxes is a grid of one cell: its pairs come
// from a sort and sweep along one axis, and every region gets every box, as
// a scan of so few costs less than hashing cells.
//
// A box may be marked passive: its pairs with other passive boxes are of no
// interest to the caller, and the pair search never looks at them, so a
// crowd of passive boxes costs what its members cost alone.
//
// The grid decides no order and no answer: it returns box indices in
// increasing order, each once, and the exact tests, the bounds test among
// them, stay with the caller. Whether two boxes, or a box and a region,
// intersect is what `Aabb::Intersects` says, also where a minimum exceeds
// its maximum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/physics/collision_shape.h"

namespace Vestrel::Engine {

class SpatialGrid {
public:
    // Replaces the boxes with `count` new ones, box i being `boundsOf(i)` and
    // passive when `isPassive(i)`. Raises a length error for 2^29 boxes or
    // more.
    template <class BoundsOf, class IsPassive>
    void Build(std::size_t count, BoundsOf boundsOf, IsPassive isPassive) {
        if (count > BoxMask) throw std::length_error("A spatial grid holds fewer than 2^29 boxes.");
        _bounds.clear();
        _bounds.reserve(count);
        _flags.clear();
        _flags.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            _bounds.push_back(boundsOf(i));
            _flags.push_back(isPassive(i) ? Passive : std::uint8_t{0});
        }
        Index();
    }
    // None of the boxes passive.
    template <class BoundsOf>
    void Build(std::size_t count, BoundsOf boundsOf) {
        Build(count, boundsOf, [](std::size_t) { return false; });
    }

    std::size_t Size() const { return _bounds.size(); }

    // Calls `visit(a, b)` with a < b once for every pair of boxes that
    // intersect and are not both passive, in no particular order.
    template <class Visit>
    void ForEachIntersectingPair(Visit visit) const;

    // Most boxes that one cell holds. In bench/physics_scale_bench.cpp a step
    // over up to 160 colliders costs a fifth less swept than through cells,
    // and one over 250 the same; a game world holds 26 to 130.
    static constexpr std::size_t SweepLimit = 160;
    // Whether a grid of `count` boxes gives every region every box.
    static bool GathersEveryBox(std::size_t count) { return count <= SweepLimit; }

    // A far box has a corner farther than this from the origin on some axis,
    // or a NaN corner.
    static constexpr float CoordinateLimit = 1125899906842624.0f;  // 2^50

    // Replaces `out` with boxes in increasing order, each once: every box
    // that intersects `region` grown by `marginPerSize` times the box's own
    // largest extent and, with `everyFarBox`, every far box wherever it is.
    // A region over more cells than a sixteenth of the boxes (counted without
    // overflow however wide it is), or with a NaN corner, gets every box
    // instead, without a look at a cell; otherwise no others. A region whose
    // minimum exceeds its maximum on an axis is no exception: it gets the
    // boxes that `Aabb::Intersects` accepts for it, those that span the gap
    // from its maximum to its minimum there.
    void Gather(const Aabb& region, std::vector<std::uint32_t>& out, bool everyFarBox = false,
                float marginPerSize = 0.0f) const;

    // The bytes the grid's own storage holds, scratch included.
    std::size_t AllocatedBytes() const;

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
    // The cells a box or region covers, corner to corner.
    struct CellRange {
        Cell lo;
        Cell hi;
    };
    // One level of cells. Its buckets are _bucketStart's from firstBucket
    // on, each holding its entries of boxes that are not passive, then those
    // of passive boxes.
    struct Level {
        float inverseCellSize = 1.0f;
        // The cells its boxes cover, corner to corner.
        CellRange extent{};
        std::size_t firstBucket = 0;
        unsigned bucketShift = 31;
        std::uint32_t entries = 0;
        std::uint32_t activeBoxes = 0;
        std::uint32_t nearBoxes = 0;
        // The largest extent along an axis of one of its boxes.
        float largestExtent = 0.0f;
    };
    // Per box, beside its bounds.
    static constexpr std::uint8_t Passive = 1;
    static constexpr std::uint8_t Far = 2;
    static constexpr std::uint8_t NoLevel = 0xFF;

    void Index();
    // The one cell of a small set: the boxes in sweep order.
    void IndexOneCell();
    static float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
    template <class Visit>
    void SweepPairs(Visit visit) const;
    // The binary exponent of the finest level's cell size.
    int FinestCellExponent() const;
    // The exponent of the cells where `bounds` go, and their cells there;
    // false for bounds with a NaN corner.
    static bool Place(const Aabb& bounds, int finestExponent, float finestInverse, int& exponent, CellRange& range);
    // The cells of `bounds` with cells of that inverse size, if it covers at
    // most two along each axis, is ordered and its cell numbers are small.
    static bool CellsAt(const Aabb& bounds, float inverseCellSize, CellRange& range);
    // The cells of `level` that `bounds` cover, held inside the cells in use;
    // false when they cover none of those.
    static bool CellsIn(const Level& level, const Aabb& bounds, CellRange& range);
    std::size_t BucketOf(const Level& level, Cell cell) const;
    // Where a bucket's entries of boxes that are not passive begin; those of
    // passive boxes follow up to the next bucket's.
    std::uint32_t ActiveBegin(std::size_t bucket) const { return _bucketStart[2 * bucket]; }
    std::uint32_t PassiveBegin(std::size_t bucket) const { return _bucketStart[2 * bucket + 1]; }
    std::uint32_t BucketEnd(std::size_t bucket) const { return _bucketStart[2 * bucket + 2]; }
    bool IsPassive(std::uint32_t box) const { return (_flags[box] & Passive) != 0; }
    // On which axes `cell` is the lowest of `range`, one bit each.
    static std::uint32_t LowestOf(const CellRange& range, Cell cell) {
        return (cell.x == range.lo.x ? 1u : 0u) | (cell.y == range.lo.y ? 2u : 0u) | (cell.z == range.lo.z ? 4u : 0u);
    }
    // Ranges are taken by value here, so that their bounds stay in
    // registers while the visits write through other pointers.
    template <class Visit>
    static void ForEachCell(CellRange range, Visit visit);
    // Calls `visit(entry)` for each entry of `level` in a cell of `range`
    // that is the first of the entry's box there: on every axis its lowest
    // cell or the range's. With `activeOnly`, for boxes that are not passive.
    template <class Visit>
    void ForEachFirstEntryIn(const Level& level, CellRange range, bool activeOnly, Visit visit) const;

    std::vector<Aabb> _bounds;
    std::vector<std::uint8_t> _flags;
    bool _oneCell = false;
    // With one cell: the axis of the sweep, and per box that takes part
    // (those whose bounds on it are not NaN) its low bound's order key over
    // its index, sorted.
    int _sweepAxis = 0;
    std::vector<std::uint64_t> _sweep;
    // With cells: the levels from fine to coarse, each box's level (NoLevel
    // for one with a NaN corner) and its cells there, and the far boxes in
    // increasing order.
    std::vector<Level> _levels;
    std::vector<std::uint8_t> _levelOf;
    std::vector<CellRange> _ranges;
    std::vector<std::uint32_t> _far;
    // The entries grouped by bucket, bucket b's runs starting at
    // _bucketStart[2 b] and [2 b + 1].
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _bucketStart;
    // Scratch for a build: the levels in the order they were made, the
    // entries in box order and their runs.
    std::vector<Level> _madeLevels;
    std::vector<Entry> _unsorted;
    std::vector<std::uint32_t> _runOf;
};

template <class Visit>
void SpatialGrid::ForEachCell(CellRange range, Visit visit) {
    for (std::int32_t x = range.lo.x; x <= range.hi.x; ++x) {
        for (std::int32_t y = range.lo.y; y <= range.hi.y; ++y) {
            for (std::int32_t z = range.lo.z; z <= range.hi.z; ++z) visit(Cell{x, y, z});
        }
    }
}

template <class Visit>
void SpatialGrid::ForEachFirstEntryIn(const Level& level, CellRange range, bool activeOnly, Visit visit) const {
    ForEachCell(range, [&](Cell cell) {
        const std::uint32_t cellLowest = LowestOf(range, cell);
        const std::size_t bucket = BucketOf(level, cell);
        const std::uint32_t end = activeOnly ? PassiveBegin(bucket) : BucketEnd(bucket);
        for (std::uint32_t e = ActiveBegin(bucket); e < end; ++e) {
            const Entry& entry = _entries[e];
            if ((entry.Lowest() | cellLowest) == LowestOnEveryAxis && entry.cell == cell) visit(entry);
        }
    });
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
            if ((_flags[a] & _flags[b] & Passive) != 0 || !_bounds[a].Intersects(_bounds[b])) continue;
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
    auto visitIfIntersecting = [&](std::uint32_t a, std::uint32_t b) {
        if (!_bounds[a].Intersects(_bounds[b])) return;
        if (a < b) {
            visit(a, b);
        } else {
            visit(b, a);
        }
    };
    // Two boxes of one level meet first in the cell at the higher of their
    // lowest cells on every axis: each pair is looked at there only, from
    // its entry that is not passive.
    for (std::size_t bucket = 0; 2 * bucket + 2 < _bucketStart.size(); ++bucket) {
        const std::uint32_t passive = PassiveBegin(bucket);
        const std::uint32_t end = BucketEnd(bucket);
        for (std::uint32_t i = ActiveBegin(bucket); i < passive; ++i) {
            const Entry& a = _entries[i];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Entry& b = _entries[j];
                if ((a.Lowest() | b.Lowest()) != LowestOnEveryAxis || !(b.cell == a.cell)) continue;
                visitIfIntersecting(a.Box(), b.Box());
            }
        }
    }
    // A box against the boxes of each coarser level, in the cells there that
    // it covers, by the same rule.
    if (_levels.size() < 2) return;
    for (std::uint32_t a = 0; a < _levelOf.size(); ++a) {
        if (_levelOf[a] == NoLevel) continue;
        const bool passive = IsPassive(a);
        for (std::size_t l = _levelOf[a] + std::size_t{1}; l < _levels.size(); ++l) {
            const Level& level = _levels[l];
            if (passive && level.activeBoxes == 0) continue;
            CellRange range{};
            if (!CellsIn(level, _bounds[a], range)) continue;
            ForEachFirstEntryIn(level, range, passive, [&](const Entry& b) { visitIfIntersecting(a, b.Box()); });
        }
    }
}

}  // namespace Vestrel::Engine
