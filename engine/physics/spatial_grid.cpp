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

constexpr float Largest = std::numeric_limits<float>::max();
// The finest cell size stays between 2^MinCellExponent and
// 2^MaxFinestExponent; coarser levels go up to 2^MaxCellExponent, cells
// wider than any two finite floats apart.
constexpr int MinCellExponent = -4;
constexpr int MaxFinestExponent = 40;
constexpr int MaxCellExponent = 130;
constexpr int CellExponents = MaxCellExponent - MinCellExponent + 1;
// A box's cell numbers stay below 2^CellNumberBits in magnitude, far inside
// an int32.
constexpr int CellNumberBits = 29;
// A box covers at most this many cells along an axis at its level.
constexpr std::int32_t CellsPerAxis = 2;
// A box is in at most 8 cells, so the entries of fewer than 2^29 boxes fit
// the 32-bit bucket offsets.
static_assert(std::uint64_t{CellsPerAxis * CellsPerAxis * CellsPerAxis} << 29 <= std::uint64_t{1} << 32);

std::array<float, 3> Axes(Vector3 v) { return {v.x, v.y, v.z}; }


// The exponent e of a finite positive float x = m 2^e with m in [0.5, 1)
// (for a subnormal x, one below every cell exponent).
int BinaryExponent(float x) { return static_cast<int>((std::bit_cast<std::uint32_t>(x) >> 23) & 0xFFu) - 126; }

// A key that orders floats (not NaN) as their values, -0 just below +0.
std::uint32_t OrderKey(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// Where a coordinate falls along an axis, in cells: the number of its cell
// is the floor. Cells are centred on the multiples of the cell size, so that
// what stands on a plane through the origin (a ground at height 0) lies
// inside one cell rather than on the boundary of two. The number grows with
// the coordinate, which is all the search relies on.
float CellPosition(float coordinate, float inverseCellSize) { return coordinate * inverseCellSize + 0.5f; }

// The floor of a position of at most 2^30 in magnitude.
std::int32_t CellNumber(float position) {
    const auto truncated = static_cast<std::int32_t>(position);
    return position < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

// The corners of a box or region taken lower first on each axis: every box
// that `Aabb::Intersects` accepts for it meets these.
void OrderedCorners(const Aabb& bounds, std::array<float, 3>& lo, std::array<float, 3>& hi) {
    const std::array<float, 3> a = Axes(bounds.min);
    const std::array<float, 3> b = Axes(bounds.max);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        lo[axis] = std::min(a[axis], b[axis]);
        hi[axis] = std::max(a[axis], b[axis]);
    }
}

bool HasNaN(const Aabb& bounds) {
    return std::isnan(bounds.min.x) || std::isnan(bounds.min.y) || std::isnan(bounds.min.z) || std::isnan(bounds.max.x) ||
           std::isnan(bounds.max.y) || std::isnan(bounds.max.z);
}

// The cells of `range`, or `cap + 1` when there are more than `cap` (which
// stays below 2^32, so no product here overflows).
std::uint64_t CellsUpTo(std::int32_t loX, std::int32_t hiX, std::int32_t loY, std::int32_t hiY, std::int32_t loZ,
                        std::int32_t hiZ, std::uint64_t cap) {
    std::uint64_t cells = 1;
    for (const auto& [lo, hi] : {std::array{loX, hiX}, std::array{loY, hiY}, std::array{loZ, hiZ}}) {
        cells *= static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
        if (cells > cap) return cap + 1;
    }
    return cells;
}

}  // namespace

int SpatialGrid::FinestCellExponent() const {
    // The median size by powers of two: count the boxes of each binary
    // exponent of their largest extent, and take the class that holds the
    // middle box. Infinite and unordered boxes do not count.
    constexpr int Classes = MaxFinestExponent - MinCellExponent + 1;
    std::array<std::uint32_t, Classes> counts{};
    std::uint32_t total = 0;
    for (const Aabb& bounds : _bounds) {
        const float extent = LargestExtent(bounds);
        if (!std::isfinite(extent) || !(extent >= 0.0f)) continue;
        const int exponent = extent > 0.0f ? BinaryExponent(extent) : MinCellExponent;
        ++counts[static_cast<std::size_t>(std::clamp(exponent, MinCellExponent, MaxFinestExponent) - MinCellExponent)];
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
    return std::clamp(exponent, MinCellExponent, MaxFinestExponent);
}

bool SpatialGrid::Place(const Aabb& bounds, int finestExponent, float finestInverse, int& exponent, CellRange& range) {
    // Most boxes fit the finest level.
    if (CellsAt(bounds, finestInverse, range)) {
        exponent = finestExponent;
        return true;
    }
    if (HasNaN(bounds)) return false;
    std::array<float, 3> lo{};
    std::array<float, 3> hi{};
    OrderedCorners(bounds, lo, hi);
    // Cells as wide as the box, in which its cell numbers stay small: a
    // start that is seldom one level too fine.
    double extent = 0.0;
    float magnitude = 0.0f;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        lo[axis] = std::clamp(lo[axis], -Largest, Largest);
        hi[axis] = std::clamp(hi[axis], -Largest, Largest);
        extent = std::max(extent, static_cast<double>(hi[axis]) - static_cast<double>(lo[axis]));
        magnitude = std::max({magnitude, -lo[axis], hi[axis]});
    }
    int extentExponent = 0;
    int magnitudeExponent = 0;
    std::frexp(extent, &extentExponent);
    std::frexp(magnitude, &magnitudeExponent);
    exponent = std::max({finestExponent, extentExponent, magnitudeExponent - CellNumberBits});
    const Aabb ordered{{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}};
    // Rounding can put a box as wide as a cell in three of them; never past
    // the coarsest cells, which hold any two floats in one.
    while (exponent < MaxCellExponent && !CellsAt(ordered, std::ldexp(1.0f, -exponent), range)) ++exponent;
    if (exponent == MaxCellExponent) range = {};
    return true;
}

bool SpatialGrid::CellsAt(const Aabb& bounds, float inverseCellSize, CellRange& range) {
    constexpr float Limit = static_cast<float>(1 << CellNumberBits);
    const std::array<float, 3> lo = Axes(bounds.min);
    const std::array<float, 3> hi = Axes(bounds.max);
    std::array<std::int32_t, 3> first{};
    std::array<std::int32_t, 3> last{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float from = CellPosition(lo[axis], inverseCellSize);
        const float to = CellPosition(hi[axis], inverseCellSize);
        // Also false for NaN.
        if (!(from >= -Limit && to <= Limit && from <= to)) return false;
        first[axis] = CellNumber(from);
        last[axis] = CellNumber(to);
        if (last[axis] - first[axis] >= CellsPerAxis) return false;
    }
    range = {{first[0], first[1], first[2]}, {last[0], last[1], last[2]}};
    return true;
}

bool SpatialGrid::CellsIn(const Level& level, const Aabb& bounds, CellRange& range) {
    std::array<float, 3> lo{};
    std::array<float, 3> hi{};
    OrderedCorners(bounds, lo, hi);
    const std::array<std::int32_t, 3> extentLo{level.extent.lo.x, level.extent.lo.y, level.extent.lo.z};
    const std::array<std::int32_t, 3> extentHi{level.extent.hi.x, level.extent.hi.y, level.extent.hi.z};
    std::array<std::int32_t, 3> first{};
    std::array<std::int32_t, 3> last{};
    // Positions beyond the cells' numbers, infinite ones among them, are
    // held to 2^30: still beyond every cell in use.
    constexpr float Limit = static_cast<float>(1 << (CellNumberBits + 1));
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const std::int32_t from = CellNumber(std::clamp(CellPosition(lo[axis], level.inverseCellSize), -Limit, Limit));
        const std::int32_t to = CellNumber(std::clamp(CellPosition(hi[axis], level.inverseCellSize), -Limit, Limit));
        if (from > extentHi[axis] || to < extentLo[axis]) return false;
        first[axis] = std::max(from, extentLo[axis]);
        last[axis] = std::min(to, extentHi[axis]);
    }
    range = {{first[0], first[1], first[2]}, {last[0], last[1], last[2]}};
    return true;
}

void SpatialGrid::IndexOneCell() {
    // Along the axis on which the boxes spread furthest, so that few boxes
    // overlap there. A box with a NaN bound there meets no box.
    Aabb all = _bounds.front();
    for (const Aabb& bounds : _bounds) all = all.Encapsulating(bounds);
    const Vector3 spread = all.max - all.min;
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
    _oneCell = count != 0 && count <= _sweepLimit;
    _levels.clear();
    _levelOf.clear();
    _entries.clear();
    _bucketStart.assign(1, 0);
    if (_oneCell) {
        IndexOneCell();
        return;
    }

    // Each box's level. A level is made when its cell exponent first comes
    // up; then the levels are put in order from fine to coarse.
    const int finest = FinestCellExponent();
    const float finestInverse = std::ldexp(1.0f, -finest);
    _levelOf.assign(count, NoLevel);
    _ranges.resize(count);
    std::array<std::uint8_t, CellExponents> slotOf;
    slotOf.fill(NoLevel);
    for (std::size_t i = 0; i < count; ++i) {
        const Aabb& bounds = _bounds[i];
        int exponent = 0;
        CellRange& range = _ranges[i];
        if (!Place(bounds, finest, finestInverse, exponent, range)) continue;
        std::uint8_t& slot = slotOf[static_cast<std::size_t>(exponent - MinCellExponent)];
        if (slot == NoLevel) {
            slot = static_cast<std::uint8_t>(_levels.size());
            Level& level = _levels.emplace_back();
            level.inverseCellSize = std::ldexp(1.0f, -exponent);
            level.extent = range;
        }
        _levelOf[i] = slot;
        Level& level = _levels[slot];
        level.extent.lo = {std::min(level.extent.lo.x, range.lo.x), std::min(level.extent.lo.y, range.lo.y),
                           std::min(level.extent.lo.z, range.lo.z)};
        level.extent.hi = {std::max(level.extent.hi.x, range.hi.x), std::max(level.extent.hi.y, range.hi.y),
                           std::max(level.extent.hi.z, range.hi.z)};
        ++level.boxesOfClass[ClassOf(static_cast<std::uint32_t>(i))];
        level.largestExtent = std::max(level.largestExtent, LargestExtent(bounds));
        level.entries += static_cast<std::uint32_t>((range.hi.x - range.lo.x + 1) * (range.hi.y - range.lo.y + 1) *
                                                    (range.hi.z - range.lo.z + 1));
    }
    std::array<std::uint8_t, CellExponents> levelOfSlot{};
    _madeLevels.swap(_levels);
    _levels.clear();
    for (const std::uint8_t slot : slotOf) {
        if (slot == NoLevel) continue;
        levelOfSlot[slot] = static_cast<std::uint8_t>(_levels.size());
        _levels.push_back(_madeLevels[slot]);
    }
    // About one bucket per entry, a power of two of them in each level.
    std::size_t buckets = 0;
    std::size_t entryCount = 0;
    for (Level& level : _levels) {
        entryCount += level.entries;
        unsigned bits = 1;
        while (bits < 31 && (std::uint32_t{1} << bits) < level.entries) ++bits;
        level.firstBucket = buckets;
        // 2^bits buckets: blocks of 16 (2^TileBits) for a tile each, or
        // with fewer buckets one block that holds the high bits of a cell's
        // place in its tile.
        level.blockShift = std::min(32u, 32u - bits + TileBits);
        level.innerShift = bits < TileBits ? TileBits - bits : 0u;
        buckets += std::size_t{1} << bits;
    }
    for (std::uint8_t& level : _levelOf) {
        if (level != NoLevel) level = levelOfSlot[level];
    }
    // Reached only near 2^29 boxes of eight cells each.
    if (RunsPerBucket * buckets > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("A spatial grid holds fewer than 2^31 buckets of cells.");
    }

    // A counting sort of the entries by bucket, and in each by the class of
    // their box: count each run, add up to each run's end, then place the
    // last entries first from the ends down, which leaves each run's start
    // and each run in box order (a gather's boxes come nearly sorted).
    _bucketStart.assign(RunsPerBucket * buckets + 1, 0);
    _unsorted.resize(entryCount);
    _runOf.resize(entryCount);
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (_levelOf[i] == NoLevel) continue;
        const Level& level = _levels[_levelOf[i]];
        const CellRange& range = _ranges[i];
        const std::size_t runInBucket = RunOf(ClassOf(static_cast<std::uint32_t>(i)));
        ForEachCell(range, [&](Cell cell) {
            const std::size_t run = RunsPerBucket * BucketOf(level, cell) + runInBucket;
            _unsorted[next] = {cell, static_cast<std::uint32_t>(i) | LowestOf(range, cell) << BoxBits};
            _runOf[next++] = static_cast<std::uint32_t>(run);
            ++_bucketStart[run];
        });
    }
    for (std::size_t r = 1; r < _bucketStart.size(); ++r) _bucketStart[r] += _bucketStart[r - 1];
    _entries.resize(entryCount);
    for (std::size_t e = entryCount; e-- > 0;) _entries[--_bucketStart[_runOf[e]]] = _unsorted[e];
}

bool SpatialGrid::WalksFor(const Aabb& region, float marginPerSize, std::size_t boxesPerCell, Walks& walks) const {
    static_assert(static_cast<std::size_t>(CellExponents) == MostLevels);
    if (HasNaN(region)) return false;
    const std::uint64_t cap = _bounds.size() / boxesPerCell;
    std::uint64_t cells = 0;
    walks.count = 0;
    for (const Level& level : _levels) {
        const Aabb reach = marginPerSize > 0.0f ? region.Expanded(marginPerSize * level.largestExtent) : region;
        CellRange range{};
        if (!CellsIn(level, reach, range)) continue;
        cells += CellsUpTo(range.lo.x, range.hi.x, range.lo.y, range.hi.y, range.lo.z, range.hi.z, cap - cells);
        if (cells > cap) return false;
        walks.level[walks.count++] = {&level, range};
    }
    return true;
}

void SpatialGrid::Gather(const Aabb& region, std::vector<std::uint32_t>& out, float marginPerSize) const {
    out.clear();
    // A cell costs a hash and a short walk, several times what the caller's
    // own tests of a box cost.
    Walks walks;
    const bool inCells = !_oneCell && WalksFor(region, marginPerSize, 16, walks);

    // Without cells every box is tested, in increasing order; in cells a box
    // is taken in the first of its cells inside the range.
    auto take = [&](auto meets) {
        if (!inCells) {
            for (std::uint32_t box = 0; box < _bounds.size(); ++box) {
                if (meets(box)) out.push_back(box);
            }
            return;
        }
        for (std::size_t w = 0; w < walks.count; ++w) {
            ForEachFirstEntryIn(*walks.level[w].level, walks.level[w].range, 0, [&](const Entry& entry) {
                const std::uint32_t box = entry.Box();
                if (meets(box)) out.push_back(box);
            });
        }
        std::sort(out.begin(), out.end());
    };
    take([&](std::uint32_t box) { return Meets(_bounds[box], region, marginPerSize); });
}


std::size_t SpatialGrid::AllocatedBytes() const {
    auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return bytes(_bounds) + bytes(_classes) + bytes(_sweep) + bytes(_levels) + bytes(_levelOf) + bytes(_ranges) +
           bytes(_entries) + bytes(_bucketStart) +
           bytes(_madeLevels) + bytes(_unsorted) + bytes(_runOf);
}

}  // namespace Vestrel::Engine
