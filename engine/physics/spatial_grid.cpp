#include "engine/physics/spatial_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace Vestrel::Engine {

namespace {

// A cell number stays within this magnitude, so that it fits an int32 and a
// range of them an int64 without overflow.
constexpr float CellNumberLimit = 1073741824.0f;  // 2^30
// A box covering more cells than this goes on the overflow list.
constexpr std::int64_t MaxCellsPerBox = 512;
// The cell size stays between 2^MinCellExponent and 2^MaxCellExponent.
constexpr int MinCellExponent = -4;
constexpr int MaxCellExponent = 40;

float LargestExtent(const Aabb& bounds) {
    return std::max({bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y, bounds.max.z - bounds.min.z});
}

std::array<float, 3> Axes(Vector3 v) { return {v.x, v.y, v.z}; }

std::int64_t CellCount(std::int32_t lo, std::int32_t hi) { return static_cast<std::int64_t>(hi) - lo + 1; }

// A key that orders floats (not NaN) as their values, -0 just below +0.
std::uint32_t OrderKey(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

}  // namespace

void SpatialGrid::ChooseCellSize() {
    // The median size by powers of two: count the boxes of each binary
    // exponent of their largest extent, and take the class that holds the
    // middle box. Infinite and unordered boxes do not count.
    constexpr int Classes = MaxCellExponent - MinCellExponent + 1;
    std::array<std::uint32_t, Classes> counts{};
    std::uint32_t total = 0;
    for (const Aabb& bounds : _bounds) {
        const float extent = LargestExtent(bounds);
        if (!std::isfinite(extent) || !(extent >= 0.0f)) continue;
        int exponent = MinCellExponent;
        if (extent > 0.0f) std::frexp(extent, &exponent);
        ++counts[static_cast<std::size_t>(std::clamp(exponent, MinCellExponent, MaxCellExponent) - MinCellExponent)];
        ++total;
    }
    // Twice the median size: a box of that size covers one or two cells
    // along each axis.
    int exponent = 0;
    std::uint32_t seen = 0;
    for (int c = 0; c < Classes; ++c) {
        seen += counts[static_cast<std::size_t>(c)];
        if (2 * seen > total) {
            exponent = c + MinCellExponent + 1;
            break;
        }
    }
    exponent = std::clamp(exponent, MinCellExponent, MaxCellExponent);
    _inverseCellSize = std::ldexp(1.0f, -exponent);
}

float SpatialGrid::CellNumber(float coordinate) const {
    // Cells are centred on the multiples of the cell size, so that what
    // stands on a plane through the origin (a ground at height 0) lies inside
    // one cell rather than on the boundary of two.
    return std::floor(coordinate * _inverseCellSize + 0.5f);
}

bool SpatialGrid::CellRangeOf(const Aabb& bounds, CellRange& range) const {
    const std::array<float, 3> lo = Axes(bounds.min);
    const std::array<float, 3> hi = Axes(bounds.max);
    std::array<std::int32_t, 3> cellLo{};
    std::array<std::int32_t, 3> cellHi{};
    std::int64_t cells = 1;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float first = CellNumber(lo[axis]);
        const float last = CellNumber(hi[axis]);
        // Also false for NaN and infinite corners.
        if (!(lo[axis] >= -CoordinateLimit && hi[axis] <= CoordinateLimit)) return false;
        if (!(first >= -CellNumberLimit && last <= CellNumberLimit && first <= last)) return false;
        cellLo[axis] = static_cast<std::int32_t>(first);
        cellHi[axis] = static_cast<std::int32_t>(last);
        cells *= CellCount(cellLo[axis], cellHi[axis]);
        if (cells > MaxCellsPerBox) return false;
    }
    range = {{cellLo[0], cellLo[1], cellLo[2]}, {cellHi[0], cellHi[1], cellHi[2]}};
    return true;
}

std::uint32_t SpatialGrid::BucketOf(Cell cell) const {
    std::uint32_t h = static_cast<std::uint32_t>(cell.x) * 0x9E3779B1u + static_cast<std::uint32_t>(cell.y) * 0x85EBCA77u +
                      static_cast<std::uint32_t>(cell.z) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h >> _bucketShift;
}

void SpatialGrid::IndexOneCell() {
    // Along the axis on which the boxes spread furthest, so that few boxes
    // overlap there. A box with a NaN bound there meets no box.
    Aabb all = _bounds.front();
    for (const Aabb& bounds : _bounds) all = all.Encapsulating(bounds);
    const Vector3 spread = all.max - all.min;
    _largestExtent = 0.0f;
    _sweepAxis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    _sweep.clear();
    for (std::size_t i = 0; i < _bounds.size(); ++i) {
        const float lo = AxisOf(_bounds[i].min, _sweepAxis);
        if (std::isnan(lo) || std::isnan(AxisOf(_bounds[i].max, _sweepAxis))) continue;
        _sweep.push_back(std::uint64_t{OrderKey(lo)} << 32 | i);
    }
    std::sort(_sweep.begin(), _sweep.end());
}

void SpatialGrid::Index() {
    const std::size_t count = _bounds.size();
    _oneCell = count != 0 && GathersEveryBox(count);
    if (_oneCell) {
        IndexOneCell();
        return;
    }
    ChooseCellSize();
    _ranges.resize(count);
    _inCells.assign(count, 0);
    _overflow.clear();
    _largestExtent = 0.0f;
    std::size_t entryCount = 0;
    bool anyInCells = false;
    for (std::size_t i = 0; i < count; ++i) {
        CellRange range{};
        if (!CellRangeOf(_bounds[i], range)) {
            _overflow.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        _ranges[i] = range;
        _inCells[i] = 1;
        entryCount += static_cast<std::size_t>(CellCount(range.lo.x, range.hi.x) * CellCount(range.lo.y, range.hi.y) *
                                               CellCount(range.lo.z, range.hi.z));
        _largestExtent = std::max(_largestExtent, LargestExtent(_bounds[i]));
        if (!anyInCells) {
            _extent = range;
            anyInCells = true;
        } else {
            _extent.lo = {std::min(_extent.lo.x, range.lo.x), std::min(_extent.lo.y, range.lo.y),
                          std::min(_extent.lo.z, range.lo.z)};
            _extent.hi = {std::max(_extent.hi.x, range.hi.x), std::max(_extent.hi.y, range.hi.y),
                          std::max(_extent.hi.z, range.hi.z)};
        }
    }

    if (entryCount > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("A spatial grid holds at most 2^32 - 1 cell entries.");
    }
    // About one bucket per entry, a power of two of them.
    unsigned bits = 1;
    while (bits < 31 && (std::size_t{1} << bits) < entryCount) ++bits;
    _bucketShift = 32 - bits;
    const std::size_t buckets = std::size_t{1} << bits;

    _unsorted.clear();
    _bucketOfEntry.clear();
    _unsorted.reserve(entryCount);
    _bucketOfEntry.reserve(entryCount);
    _bucketStart.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!_inCells[i]) continue;
        const CellRange& range = _ranges[i];
        ForEachCell(range, [&](Cell cell) {
            const std::uint32_t bucket = BucketOf(cell);
            const std::uint32_t lowest = LowestOf(range, cell);
            _unsorted.push_back({cell, static_cast<std::uint32_t>(i) | lowest << BoxBits});
            _bucketOfEntry.push_back(bucket);
            ++_bucketStart[bucket + 1];
        });
    }
    for (std::size_t b = 0; b < buckets; ++b) _bucketStart[b + 1] += _bucketStart[b];
    // Scattered in box order, so each bucket's run is in box order.
    _entries.resize(_unsorted.size());
    _fill.assign(_bucketStart.begin(), _bucketStart.end() - 1);
    for (std::size_t e = 0; e < _unsorted.size(); ++e) _entries[_fill[_bucketOfEntry[e]]++] = _unsorted[e];
}

bool SpatialGrid::ClampedCellRange(const Aabb& region, CellRange& range) const {
    const std::array<float, 3> lo = Axes(region.min);
    const std::array<float, 3> hi = Axes(region.max);
    const std::array<std::int32_t, 3> extentLo{_extent.lo.x, _extent.lo.y, _extent.lo.z};
    const std::array<std::int32_t, 3> extentHi{_extent.hi.x, _extent.hi.y, _extent.hi.z};
    std::array<std::int32_t, 3> cellLo{};
    std::array<std::int32_t, 3> cellHi{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (std::isnan(lo[axis]) || std::isnan(hi[axis])) return false;
        // The same cell numbers as the boxes' (they grow with the
        // coordinate), held inside the cells in use.
        const float first =
            std::clamp(CellNumber(lo[axis]), static_cast<float>(extentLo[axis]), static_cast<float>(extentHi[axis]));
        const float last =
            std::clamp(CellNumber(hi[axis]), static_cast<float>(extentLo[axis]), static_cast<float>(extentHi[axis]));
        cellLo[axis] = static_cast<std::int32_t>(first);
        cellHi[axis] = static_cast<std::int32_t>(last);
    }
    range = {{cellLo[0], cellLo[1], cellLo[2]}, {cellHi[0], cellHi[1], cellHi[2]}};
    return true;
}

void SpatialGrid::Gather(const Aabb& region, std::vector<std::uint32_t>& out, bool everyOverflowBox) const {
    out.clear();
    CellRange range{};
    const bool anyInCells = !_oneCell && _overflow.size() < _bounds.size();
    bool scanAll = _oneCell || (anyInCells && !ClampedCellRange(region, range));
    if (anyInCells && !scanAll) {
        const std::int64_t cells =
            CellCount(range.lo.x, range.hi.x) * CellCount(range.lo.y, range.hi.y) * CellCount(range.lo.z, range.hi.z);
        // A cell costs a hash and a short walk, several times what the
        // caller's own tests of a box cost: a region over more cells than a
        // sixteenth of the boxes gets every box.
        scanAll = cells * 16 > static_cast<std::int64_t>(_bounds.size());
    }
    if (scanAll) {
        out.resize(_bounds.size());
        std::iota(out.begin(), out.end(), 0u);
        return;
    }
    if (anyInCells) {
        // A box is taken in the first of its cells inside the range: on
        // every axis, its lowest cell or the range's.
        ForEachCell(range, [&](Cell cell) {
            const std::uint32_t rangeLowest = LowestOf(range, cell);
            const std::uint32_t bucket = BucketOf(cell);
            for (std::uint32_t e = _bucketStart[bucket]; e < _bucketStart[bucket + 1]; ++e) {
                const Entry& entry = _entries[e];
                if ((entry.Lowest() | rangeLowest) != LowestOnEveryAxis || !(entry.cell == cell)) continue;
                if (_bounds[entry.Box()].Intersects(region)) out.push_back(entry.Box());
            }
        });
    }
    for (const std::uint32_t big : _overflow) {
        if (everyOverflowBox || _bounds[big].Intersects(region)) out.push_back(big);
    }
    std::sort(out.begin(), out.end());
}

}  // namespace Vestrel::Engine
