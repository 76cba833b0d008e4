// The physics' spatial index: grids of cubic cells over a list of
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
// a scan of so few costs less than hashing cells. A grid that is searched
// only by many small regions (one per moving collider) may have cells for
// any number of boxes.
//
// Each box has a class of two bits. Two boxes whose classes share a bit make
// a pair of no interest to the caller, and the pair search never looks at
// it, so a crowd of boxes of one class costs what its members cost alone. A
// caller with one such kind of box marks it passive (bit 0; a bool class is
// that bit); the physics also marks the colliders that stood still since
// the last step (bit 1). A search of the boxes near a region may likewise
// leave out the boxes of some classes.
//
// The grid decides no order and no answer: it gives box indices each once
// (a gather in increasing order), and the exact tests, the bounds test among
// them, stay with the caller. Whether two boxes, or a box and a region,
// intersect is what `Aabb::Intersects` says, also where a minimum exceeds
// its maximum.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/physics/collision_shape.h"

namespace Vestrel::Engine {

class SpatialGrid {
public:
    // A grid of at most `sweepLimit` boxes is one cell.
    explicit SpatialGrid(std::size_t sweepLimit = SweepLimit) : _sweepLimit(sweepLimit) {}

    // The bit of a passive box's class.
    static constexpr std::uint8_t Passive = 1;
    // Every class: two bits.
    static constexpr std::uint8_t ClassBits = 3;

    // Replaces the boxes with `count` new ones, box i being `boundsOf(i)` of
    // class `classOf(i)` (of which only the two class bits count; `true` is
    // passive). Raises a length error for 2^29 boxes or more.
    template <class BoundsOf, class ClassOf>
    void Build(std::size_t count, BoundsOf boundsOf, ClassOf classOf) {
        if (count > BoxMask) throw std::length_error("A spatial grid holds fewer than 2^29 boxes.");
        _bounds.clear();
        _bounds.reserve(count);
        _classes.clear();
        _classes.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            _bounds.push_back(boundsOf(i));
            _classes.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(classOf(i)) & ClassBits));
        }
        Index();
    }
    // Every box of class 0.
    template <class BoundsOf>
    void Build(std::size_t count, BoundsOf boundsOf) {
        Build(count, boundsOf, [](std::size_t) { return std::uint8_t{0}; });
    }

    std::size_t Size() const { return _bounds.size(); }
    std::uint8_t ClassOf(std::uint32_t box) const { return _classes[box] & ClassBits; }

    // Calls `visit(a, b)` with a < b once for every pair of boxes that
    // intersect and whose classes share no bit, in no particular order.
    template <class Visit>
    void ForEachIntersectingPair(Visit visit) const;

    // Calls `visit(box)` once for every box that intersects `region` and
    // whose class shares no bit with `leaveOut`, in no particular order: the
    // cells the region covers when they are fewer than a quarter of the
    // boxes (a cell costs a few tests of a box), otherwise a test of every
    // box.
    template <class Visit>
    void ForEachBoxNear(const Aabb& region, std::uint8_t leaveOut, Visit visit) const;

    // Calls `visit(box)` once for every box: those in cells in the order the
    // grid keeps its cells, so that boxes near each other mostly come near
    // each other, then the others (a NaN corner) in increasing order. A
    // caller that searches another grid from each box visits its memory so
    // region by region.
    template <class Visit>
    void ForEachBoxByPlace(Visit visit) const;

    // Most boxes that one cell holds. In bench/physics_scale_bench.cpp a step
    // over up to 160 colliders costs a fifth less swept than through cells,
    // and one over 250 the same; a game world holds 26 to 130.
    static constexpr std::size_t SweepLimit = 160;
    // Whether a grid of `count` boxes has one cell, where a gather tests
    // every box.
    static bool GathersEveryBox(std::size_t count) { return count <= SweepLimit; }

    // Replaces `out` with boxes in increasing order, each once: every box
    // that intersects `region` grown by `marginPerSize` times the box's own
    // largest extent, and no others. A region over more cells than a
    // sixteenth of the boxes (counted without overflow however wide it is)
    // is answered by a test of every box, without a look at a cell. A region
    // with a NaN corner meets no box.
    // A region whose minimum exceeds its maximum on an axis is no exception:
    // it gets the boxes that `Aabb::Intersects` accepts for it, those that
    // span the gap from its maximum to its minimum there.
    void Gather(const Aabb& region, std::vector<std::uint32_t>& out, float marginPerSize = 0.0f) const;
    // Whether a gather of `region` with `marginPerSize` takes a box of
    // these bounds.
    static bool Meets(const Aabb& bounds, const Aabb& region, float marginPerSize) {
        if (!(marginPerSize > 0.0f)) return bounds.Intersects(region);
        return bounds.Intersects(region.Expanded(marginPerSize * LargestExtent(bounds)));
    }
    static float LargestExtent(const Aabb& bounds) {
        return std::max({bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y, bounds.max.z - bounds.min.z});
    }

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
    // on, each holding a run of entries per class of box (see RunOf).
    struct Level {
        float inverseCellSize = 1.0f;
        // The cells its boxes cover, corner to corner.
        CellRange extent{};
        std::size_t firstBucket = 0;
        // How BucketOf takes a bucket from the hash of a tile and a
        // cell's place in its tile.
        unsigned blockShift = 32;
        unsigned innerShift = 3;
        std::uint32_t entries = 0;
        std::uint32_t boxesOfClass[4] = {};
        // The largest extent along an axis of one of its boxes.
        float largestExtent = 0.0f;
    };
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
    // The cells come in tiles of 4 x 1 x 4 whose cells share a block of 16
    // buckets, so that the cells of one region and of regions near each
    // other lie in nearby memory. A tile's own hash also shuffles its cells
    // within the block: tiles that share a block and hold cells in a
    // pattern (colliders on a lattice a few cells apart) do not crowd the
    // same buckets.
    static constexpr unsigned TileBits = 4;
    static std::size_t BucketOf(const Level& level, Cell cell) {
        const auto x = static_cast<std::uint32_t>(cell.x);
        const auto z = static_cast<std::uint32_t>(cell.z);
        std::uint32_t h = (x >> 2) * 0x9E3779B1u + static_cast<std::uint32_t>(cell.y) * 0x85EBCA77u + (z >> 2) * 0xC2B2AE3Du;
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        const std::uint32_t inner = ((x & 3u) | (z & 3u) << 2) ^ (h & 15u);
        return level.firstBucket + ((std::uint64_t{h} >> level.blockShift) << TileBits | inner >> level.innerShift);
    }
    // A bucket's runs of entries, by the class of their box, in the order 1,
    // 0, 2, 3: then the classes that share no bit with any one class are
    // next to each other (those of class 0 share none with any).
    static constexpr std::size_t RunsPerBucket = 4;
    static constexpr std::size_t RunOf(std::uint8_t boxClass) { return boxClass == 0 ? 1 : (boxClass == 1 ? 0 : boxClass); }
    // The runs of the classes that share no bit with `boxClass`: from
    // FirstRunBeside to before EndRunBeside.
    static constexpr std::size_t FirstRunBeside(std::uint8_t boxClass) { return (boxClass & 1u) != 0 ? 1 : 0; }
    static constexpr std::size_t EndRunBeside(std::uint8_t boxClass) {
        return (boxClass & 2u) != 0 ? 2 : ((boxClass & 1u) != 0 ? 3 : 4);
    }
    std::uint32_t RunBegin(std::size_t bucket, std::size_t run) const { return _bucketStart[RunsPerBucket * bucket + run]; }
    // Whether `level` holds a box of a class that shares no bit with `boxClass`.
    static bool HoldsBeside(const Level& level, std::uint8_t boxClass) {
        std::uint32_t boxes = 0;
        for (std::uint8_t c = 0; c < 4; ++c) boxes += (c & boxClass) == 0 ? level.boxesOfClass[c] : 0u;
        return boxes != 0;
    }
    // On which axes `cell` is the lowest of `range`, one bit each.
    static std::uint32_t LowestOf(const CellRange& range, Cell cell) {
        return (cell.x == range.lo.x ? 1u : 0u) | (cell.y == range.lo.y ? 2u : 0u) | (cell.z == range.lo.z ? 4u : 0u);
    }
    // Ranges are taken by value here, so that their bounds stay in
    // registers while the visits write through other pointers.
    template <class Visit>
    static void ForEachCell(CellRange range, Visit visit);
    // Calls `visit(entry)` for each entry of `level` in a cell of `range`
    // that is the first of the entry's box there (on every axis its lowest
    // cell or the range's), for boxes whose class shares no bit with
    // `leaveOut`.
    template <class Visit>
    void ForEachFirstEntryIn(const Level& level, CellRange range, std::uint8_t leaveOut, Visit visit) const;
    // The cells of each level that a region covers.
    struct Walk {
        const Level* level;
        CellRange range;
    };
    // At most one level per cell size.
    static constexpr std::size_t MostLevels = 135;
    struct Walks {
        std::array<Walk, MostLevels> level;  // left unset: only the first `count` are read
        std::size_t count = 0;
    };
    // The cells of each level that `region` covers (grown by the margin per
    // size of the level's largest box), in `walks`. False when they would be
    // more than one per `boxesPerCell` boxes (counted without overflow
    // however wide the region is), or the region has a NaN corner: then
    // every box is to be looked at instead.
    bool WalksFor(const Aabb& region, float marginPerSize, std::size_t boxesPerCell, Walks& walks) const;

    std::size_t _sweepLimit;
    std::vector<Aabb> _bounds;
    std::vector<std::uint8_t> _classes;
    bool _oneCell = false;
    // With one cell: the axis of the sweep, and per box that takes part
    // (those whose bounds on it are not NaN) its low bound's order key over
    // its index, sorted.
    int _sweepAxis = 0;
    std::vector<std::uint64_t> _sweep;
    // With cells: the levels from fine to coarse, and each box's level
    // (NoLevel for one with a NaN corner) and its cells there.
    std::vector<Level> _levels;
    std::vector<std::uint8_t> _levelOf;
    std::vector<CellRange> _ranges;
    // The entries grouped by bucket, bucket b's runs starting at
    // _bucketStart[4 b] to [4 b + 3].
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
void SpatialGrid::ForEachFirstEntryIn(const Level& level, CellRange range, std::uint8_t leaveOut, Visit visit) const {
    const std::size_t firstRun = FirstRunBeside(leaveOut);
    const std::size_t endRun = EndRunBeside(leaveOut);
    ForEachCell(range, [&](Cell cell) {
        const std::uint32_t cellLowest = LowestOf(range, cell);
        const std::size_t bucket = BucketOf(level, cell);
        const std::uint32_t end = RunBegin(bucket, endRun);
        for (std::uint32_t e = RunBegin(bucket, firstRun); e < end; ++e) {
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
            if ((_classes[a] & _classes[b] & ClassBits) != 0 || !_bounds[a].Intersects(_bounds[b])) continue;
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
    auto visitEntries = [&](std::uint32_t from, std::uint32_t to, std::uint32_t others, std::uint32_t othersEnd) {
        for (std::uint32_t i = from; i < to; ++i) {
            const Entry& a = _entries[i];
            for (std::uint32_t j = std::max(others, i + 1); j < othersEnd; ++j) {
                const Entry& b = _entries[j];
                if ((a.Lowest() | b.Lowest()) != LowestOnEveryAxis || !(b.cell == a.cell)) continue;
                visitIfIntersecting(a.Box(), b.Box());
            }
        }
    };
    // Two boxes of one level meet first in the cell at the higher of their
    // lowest cells on every axis: each pair is looked at there only, once.
    // The runs are of classes 1, 0, 2 and 3: those of class 1 meet those of
    // classes 0 and 2, and those of class 0 every box after them.
    for (std::size_t bucket = 0; RunsPerBucket * bucket + RunsPerBucket < _bucketStart.size(); ++bucket) {
        const std::uint32_t ones = RunBegin(bucket, 0);
        const std::uint32_t end = RunBegin(bucket, 4);
        if (end - ones < 2) continue;
        const std::uint32_t zeros = RunBegin(bucket, 1);
        const std::uint32_t twos = RunBegin(bucket, 2);
        visitEntries(ones, zeros, zeros, RunBegin(bucket, 3));
        visitEntries(zeros, twos, zeros, end);
    }
    // A box against the boxes of each coarser level, in the cells there that
    // it covers, by the same rule.
    if (_levels.size() < 2) return;
    for (std::uint32_t a = 0; a < _levelOf.size(); ++a) {
        if (_levelOf[a] == NoLevel) continue;
        const std::uint8_t boxClass = ClassOf(a);
        for (std::size_t l = _levelOf[a] + std::size_t{1}; l < _levels.size(); ++l) {
            const Level& level = _levels[l];
            if (!HoldsBeside(level, boxClass)) continue;
            CellRange range{};
            if (!CellsIn(level, _bounds[a], range)) continue;
            ForEachFirstEntryIn(level, range, boxClass, [&](const Entry& b) { visitIfIntersecting(a, b.Box()); });
        }
    }
}

template <class Visit>
void SpatialGrid::ForEachBoxNear(const Aabb& region, std::uint8_t leaveOut, Visit visit) const {
    leaveOut &= ClassBits;
    Walks walks;
    if (_oneCell || !WalksFor(region, 0.0f, 4, walks)) {
        for (std::uint32_t box = 0; box < _bounds.size(); ++box) {
            if ((_classes[box] & leaveOut) == 0 && _bounds[box].Intersects(region)) visit(box);
        }
        return;
    }
    for (std::size_t w = 0; w < walks.count; ++w) {
        ForEachFirstEntryIn(*walks.level[w].level, walks.level[w].range, leaveOut, [&](const Entry& entry) {
            const std::uint32_t box = entry.Box();
            if (_bounds[box].Intersects(region)) visit(box);
        });
    }
}

template <class Visit>
void SpatialGrid::ForEachBoxByPlace(Visit visit) const {
    if (_levelOf.empty()) {
        for (std::uint32_t box = 0; box < _bounds.size(); ++box) visit(box);
        return;
    }
    // A box's lowest cell on every axis holds one entry of it.
    for (const Entry& entry : _entries) {
        if (entry.Lowest() == LowestOnEveryAxis) visit(entry.Box());
    }
    for (std::uint32_t box = 0; box < _levelOf.size(); ++box) {
        if (_levelOf[box] == NoLevel) visit(box);
    }
}

}  // namespace Vestrel::Engine
