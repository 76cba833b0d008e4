/*
 * Turns obstacle shapes into a grid of walkable flags, derives from those flags each node's
 * distance to blocked ground, and answers position and nearest-node queries against the result.
 * Scan copies the public settings into private fields, and the queries read those copies, so they
 * stay in step with the stored flags. Clearance is measured last because it depends on the
 * finished flags. World points and nodes are related through the origin corner and the node size.
 */
#include "engine/navigation/grid_graph.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Vestrel::Engine {

namespace {

// The index range of nodes whose centres lie within [lo, hi] along one axis.
std::pair<int, int> CoveredRange(float lo, float hi, float origin, float size, int count) {
    // Centre i lies at origin + (i + 0.5) * size, hence the half taken off. With origin 0 and size
    // 1, the span 1.2 to 3.6 gives first 1 and last 3, the centres 1.5 to 3.5.
    float first = std::ceil((lo - origin) / size - 0.5f);
    float last = std::floor((hi - origin) / size - 0.5f);
    if (std::isnan(first) || std::isnan(last)) {
        first = static_cast<float>(count);
        last = -1.0f;
    }
    // Clamping comes before the integer conversion, which is undefined for values out of range.
    // The bounds reach one past each end, so a span wholly off the grid comes out as first > last
    // and the callers' loops do not run.
    const float clampedFirst = std::clamp(first, 0.0f, static_cast<float>(count));
    const float clampedLast = std::clamp(last, -1.0f, static_cast<float>(count - 1));
    return {static_cast<int>(clampedFirst), static_cast<int>(clampedLast)};
}

std::uint64_t NextScanSerial() {
    static std::atomic<std::uint64_t> last{0};
    // Pre-increment makes the first serial 1, leaving 0 to mean no scan; the atomic keeps serials
    // distinct across threads.
    return ++last;
}

}  // namespace

void GridGraph::Scan(std::span<const WorldShape> obstacles) {
    // The product is taken in long long because two ints could overflow; the cap also keeps every
    // node index within int.
    const bool valid = width > 0 && depth > 0 && nodeSize > 0.0f && std::isfinite(nodeSize) &&
                       static_cast<long long>(width) * depth <= 100'000'000LL;
    _width = valid ? width : 0;
    _depth = valid ? depth : 0;
    // A rejected grid still gets a non-zero size, so the divisions by it stay defined.
    _nodeSize = valid ? nodeSize : 1.0f;
    _origin = center - Vector3{static_cast<float>(_width) * _nodeSize * 0.5f, 0.0f,
                               static_cast<float>(_depth) * _nodeSize * 0.5f};
    _walkable.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_depth), 1);
    _scanned = true;
    _scanSerial = NextScanSerial();

    // Half the diameter, in world units; a negative diameter becomes 0 and tests just the centre
    // point.
    const float radius = std::max(0.0f, collisionDiameter) * _nodeSize * 0.5f;
    for (const WorldShape& shape : obstacles) {
        const Aabb reach = shape.GetBounds().Expanded(radius);
        // All node centres share the height center.y, so a shape whose grown bounds miss that
        // plane cannot touch one.
        if (reach.min.y > center.y || reach.max.y < center.y) continue;
        const auto [x0, x1] = CoveredRange(reach.min.x, reach.max.x, _origin.x, _nodeSize, _width);
        const auto [z0, z1] = CoveredRange(reach.min.z, reach.max.z, _origin.z, _nodeSize, _depth);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const GridCell cell{x, z};
                auto& walkable = _walkable[static_cast<std::size_t>(Index(cell))];
                // Nodes blocked by an earlier shape skip the costlier overlap test.
                if (walkable && ShapeOverlapsSphere(shape, NodePosition(cell), radius)) walkable = 0;
            }
        }
    }
    MeasureClearance();
}

// Two sweeps, forward and back, each lowering a node to one more than the
// least of its neighbours already swept: exact for steps that may be
// diagonal. The sweeps run inside a blocked border one node wide (off the
// grid counts as blocked), and a blocked node stays at 0 by itself.
void GridGraph::MeasureClearance() {
    // Signed, because the sweeps step back by negative offsets.
    const std::ptrdiff_t stride = _width + 2;
    std::vector<std::uint8_t> bordered(static_cast<std::size_t>(stride) * (static_cast<std::size_t>(_depth) + 2), 0);
    auto inside = [&](int x, int z) { return bordered.data() + (z + 1) * stride + (x + 1); };
    for (int z = 0; z < _depth; ++z) {
        const std::uint8_t* walkable = _walkable.data() + Index({0, z});
        std::uint8_t* row = inside(0, z);
        for (int x = 0; x < _width; ++x) row[x] = walkable[x] != 0 ? MaxClearance : 0;
    }
    auto lower = [](std::uint8_t& node, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        const int nearest = std::min(std::min(a, b), std::min(c, d));
        // The sum is done in int, since 255 + 1 would wrap to 0 in a byte and mark open ground as
        // blocked. In an open 5 x 5 grid the edge nodes end at 1 and the centre at 3.
        node = static_cast<std::uint8_t>(std::min(static_cast<int>(node), nearest + 1));
    };
    for (int z = 0; z < _depth; ++z) {
        for (std::uint8_t *node = inside(0, z), *end = node + _width; node != end; ++node) {
            lower(*node, node[-1], node[-stride - 1], node[-stride], node[-stride + 1]);
        }
    }
    for (int z = _depth - 1; z >= 0; --z) {
        for (std::uint8_t *node = inside(_width - 1, z), *end = node - _width; node != end; --node) {
            lower(*node, node[1], node[stride + 1], node[stride], node[stride - 1]);
        }
    }
    _clearance.resize(_walkable.size());
    for (int z = 0; z < _depth; ++z) std::copy_n(inside(0, z), _width, _clearance.begin() + Index({0, z}));
}

bool GridGraph::IsWalkable(GridCell cell) const {
    // Contains must come first, as it guards the index.
    return Contains(cell) && _walkable[static_cast<std::size_t>(Index(cell))] != 0;
}

Vector3 GridGraph::NodePosition(GridCell cell) const {
    return {_origin.x + (static_cast<float>(cell.x) + 0.5f) * _nodeSize, _origin.y,
            _origin.z + (static_cast<float>(cell.z) + 0.5f) * _nodeSize};
}

Vector2 GridGraph::ToGridUnits(Vector3 point) const {
    return {(point.x - _origin.x) / _nodeSize, (point.z - _origin.z) / _nodeSize};
}

Vector3 GridGraph::FromGridUnits(Vector2 point) const {
    return {_origin.x + point.x * _nodeSize, _origin.y, _origin.z + point.y * _nodeSize};
}

std::optional<GridCell> GridGraph::CellAt(Vector3 point) const {
    if (_width == 0) return std::nullopt;
    const float fx = std::floor((point.x - _origin.x) / _nodeSize);
    const float fz = std::floor((point.z - _origin.z) / _nodeSize);
    // Compare as floats first so far-away or non-finite points never reach
    // an integer conversion out of range.
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(_width) && fz < static_cast<float>(_depth))) {
        return std::nullopt;
    }
    const GridCell cell{std::min(static_cast<int>(fx), _width - 1), std::min(static_cast<int>(fz), _depth - 1)};
    return cell;
}

std::optional<GridCell> GridGraph::NearestWalkable(Vector3 point, float searchRadius) const {
    if (_width == 0 || !std::isfinite(point.x) || !std::isfinite(point.z)) return std::nullopt;
    // The point's own square wins whatever the radius, even when its centre lies further away than
    // that.
    if (const auto own = CellAt(point); own && IsWalkable(*own)) return own;
    const float reach = std::max(0.0f, searchRadius);
    const auto [x0, x1] = CoveredRange(point.x - reach, point.x + reach, _origin.x, _nodeSize, _width);
    const auto [z0, z1] = CoveredRange(point.z - reach, point.z + reach, _origin.z, _nodeSize, _depth);
    std::optional<GridCell> best;
    // The ranges cover a square, and this limit trims it to a circle: with reach 2, a centre 1.8
    // away on both axes gives 6.48 > 4 and is dropped.
    float bestSquared = reach * reach;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const GridCell cell{x, z};
            if (!IsWalkable(cell)) continue;
            const Vector3 p = NodePosition(cell);
            const float dx = p.x - point.x;
            const float dz = p.z - point.z;
            const float squared = dx * dx + dz * dz;
            // The first find may lie exactly at the reach; later ones must be strictly nearer,
            // which keeps the earlier node on a tie.
            if (squared <= bestSquared && (!best || squared < bestSquared)) {
                best = cell;
                bestSquared = squared;
            }
        }
    }
    return best;
}

}  // namespace Vestrel::Engine
