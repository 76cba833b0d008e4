#include "engine/navigation/grid_line_of_sight.h"

#include <algorithm>
#include <cmath>

namespace Vestrel::Engine {

namespace {

// The walk runs in double precision: its crossings advance by whole grid
// units, and a float cannot add one to a coordinate past 2^24, so a float walk
// would stop moving on a grid that wide.

// How close to a grid line a coordinate must be to count as lying on it.
constexpr double OnLine = 1e-4;

// The distance to the nearest whole number is the smaller of the fraction
// above the floor and the rest up to the next one; both differences are exact.
bool IsIntegral(double value) {
    const double above = value - std::floor(value);
    return above < OnLine || 1.0 - above < OnLine;
}

struct Squares {
    const std::uint8_t* walkable;
    const std::uint8_t* clearance;
    int width;
    int depth;

    bool Walkable(double x, double z) const {
        const double fx = std::floor(x);
        const double fz = std::floor(z);
        if (!(fx >= 0.0 && fz >= 0.0 && fx < width && fz < depth)) return false;
        return walkable[static_cast<long long>(fz) * width + static_cast<long long>(fx)] != 0;
    }
};

// The next grid-line crossing strictly after `t` along one axis.
double NextCrossing(double start, double step, double t) {
    if (step == 0.0) return 2.0;
    const double here = start + step * t;
    const double line = step > 0.0 ? std::floor(here + OnLine) + 1.0 : std::ceil(here - OnLine) - 1.0;
    return (line - start) / step;
}

// The walk of the line from `from` by `delta` (t from 0 to 1) over open
// ground. It looks only at squares that the line touches (to within the
// on-line tolerance), so where those are walkable along a stretch it can leap
// across the stretch to a crossing of the line's longer (major) axis, as long
// as that crossing is one the walk itself stops at. It is, when the point at t
// is clearly short of that grid line and the other coordinate there is well
// clear of a grid line (or never changes): no other crossing then comes within
// the tolerance before it to make the walk pass over it.
//
// The stretch is found band by band, a band being the squares of one index
// along the major axis; where the graph's clearance shows open ground all
// round, many bands at once.
class OpenGroundLeap {
public:
    OpenGroundLeap(const Squares& squares, double fromX, double fromZ, double dx, double dz)
        : _squares(squares), _from{fromX, fromZ}, _delta{dx, dz}, _major(std::abs(dx) >= std::abs(dz) ? 0 : 1) {
        const int minor = 1 - _major;
        _forward = _delta[_major] > 0.0 ? 1 : -1;
        _slope = _delta[_major] != 0.0 ? _delta[minor] / _delta[_major] : 0.0;
        _low = std::min(_from[_major], _from[_major] + _delta[_major]);
        _high = std::max(_from[_major], _from[_major] + _delta[_major]);
        _bands = _major == 0 ? squares.width : squares.depth;
        _across = _major == 0 ? squares.depth : squares.width;
        _bandStride = _major == 0 ? 1 : squares.width;
        _acrossStride = _major == 0 ? squares.width : 1;
    }

    // The furthest crossing the walk at `t` may leap to, or `t` itself.
    double From(double t) {
        const double step = _delta[_major];
        if (step == 0.0) return t;
        const double here = _from[_major] + step * t;
        // The bands of squares the line touches from here on, one major
        // index each: open from the first up to (not including) `_closed`.
        const double firstBand = std::floor(here - _forward * Margin);
        if (!(firstBand >= 0.0 && firstBand < _bands)) return t;
        const auto first = static_cast<long long>(firstBand);
        // Bands found open before stay open: each is looked at once.
        if (!_scanned || (first - _closed) * _forward >= 0) {
            _closed = FirstClosedBand(first);
            _scanned = true;
        }
        // Landing on grid line M, the walk has touched the bands up to M (on
        // the way up) or down to M - 1 (on the way down).
        double line = static_cast<double>(_forward > 0 ? _closed - 1 : _closed + 2);
        for (int tries = 0; tries < MostTries; ++tries, line -= _forward) {
            if (!((line - here) * _forward > Margin)) break;
            const double crossing = (line - _from[_major]) / step;
            if (!(crossing > t)) break;
            if (!(crossing < 1.0)) continue;
            const int minor = 1 - _major;
            const double other = _from[minor] + _delta[minor] * crossing;
            const double above = other - std::floor(other);
            if (_delta[minor] == 0.0 || (above > Margin && above < 1.0 - Margin)) return crossing;
        }
        return t;
    }

private:
    // How far clear of a grid line a leap needs the point it lands on; far
    // above the on-line tolerance (the other axis moves no faster than the
    // major one). Also the slack given to the squares a band touches.
    static constexpr double Margin = 0.01;
    // The crossings tried, from the furthest back, before the walk goes on
    // step by step (a line through lattice corners offers none).
    static constexpr int MostTries = 3;
    // The least clearance worth leaping bands over.
    static constexpr int LeapingClearance = 4;

    // From `band` on along the line, the first band with a square that the
    // line touches (with some slack) blocked or off the grid, or the first
    // band past the line's end.
    long long FirstClosedBand(long long band) const {
        const int minor = 1 - _major;
        const auto endBand = static_cast<long long>(std::floor(_forward > 0 ? _high : _low));
        while (band >= 0 && band < _bands) {
            const double lowest = std::max(static_cast<double>(band), _low);
            const double highest = std::min(static_cast<double>(band) + 1.0, _high);
            if (lowest > highest) break;
            const double a = _from[minor] + (lowest - _from[_major]) * _slope;
            const double b = _from[minor] + (highest - _from[_major]) * _slope;
            const double first = std::min(a, b) - Margin;
            const double last = std::max(a, b) + Margin;
            if (!(first >= 0.0 && last < _across)) break;
            // Over the next `clearance - 2` bands the line stays within one
            // step more than that of the square it is in here (it moves no
            // faster across than along), so it touches only walkable squares.
            const int clearance = _squares.clearance[band * _bandStride + static_cast<long long>(a) * _acrossStride];
            if (clearance >= LeapingClearance) {
                const long long leapt = band + _forward * (clearance - 2);
                if ((leapt - endBand) * _forward > 0) return endBand + _forward;
                band = leapt;
                continue;
            }
            const std::uint8_t* row = _squares.walkable + band * _bandStride;
            const std::uint8_t* square = row + static_cast<long long>(first) * _acrossStride;
            const std::uint8_t* end = row + static_cast<long long>(last) * _acrossStride;
            while (square <= end && *square != 0) square += _acrossStride;
            if (square <= end) break;
            band += _forward;
        }
        return band;
    }

    const Squares& _squares;
    double _from[2];
    double _delta[2];
    int _major;
    int _forward;
    // The minor coordinate's change per unit of the major one, and the
    // line's range along the major axis.
    double _slope;
    double _low;
    double _high;
    // Bands along the major axis, squares across one, and the node index
    // steps between them.
    int _bands;
    int _across;
    long long _bandStride;
    long long _acrossStride;
    // The first band found closed by the last scan along the line.
    bool _scanned = false;
    long long _closed = 0;
};

}  // namespace

bool GridLineIsWalkable(const GridGraph& graph, Vector2 from, Vector2 to) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return false;
    const Squares squares{graph.Walkable().data(), graph.Clearance().data(), graph.ScannedWidth(), graph.ScannedDepth()};
    const double fromX = from.x;
    const double fromZ = from.y;
    const double dx = static_cast<double>(to.x) - fromX;
    const double dz = static_cast<double>(to.y) - fromZ;
    const bool alongX = dz == 0.0 && IsIntegral(fromZ);
    const bool alongZ = dx == 0.0 && IsIntegral(fromX);
    if (alongX && alongZ) return squares.Walkable(fromX, fromZ) || squares.Walkable(fromX - 1.0, fromZ) ||
                                 squares.Walkable(fromX, fromZ - 1.0) || squares.Walkable(fromX - 1.0, fromZ - 1.0);

    OpenGroundLeap leap(squares, fromX, fromZ, dx, dz);
    double t = 0.0;
    while (t < 1.0) {
        t = leap.From(t);
        const double next = std::min({NextCrossing(fromX, dx, t), NextCrossing(fromZ, dz, t), 1.0});
        // The piece of line from t to next lies inside one square, or along
        // one grid line between two squares.
        const double mid = 0.5 * (t + next);
        const double x = fromX + dx * mid;
        const double z = fromZ + dz * mid;
        if (alongX) {
            const double line = std::round(z);
            if (!squares.Walkable(x, line) && !squares.Walkable(x, line - 1.0)) return false;
        } else if (alongZ) {
            const double line = std::round(x);
            if (!squares.Walkable(line, z) && !squares.Walkable(line - 1.0, z)) return false;
        } else if (!squares.Walkable(x, z)) {
            return false;
        }
        if (next >= 1.0) break;
        // Through a corner: the two squares beside the line must not both be
        // blocked.
        const double cx = fromX + dx * next;
        const double cz = fromZ + dz * next;
        if (!alongX && !alongZ && IsIntegral(cx) && IsIntegral(cz)) {
            const double sx = dx > 0.0 ? 0.5 : -0.5;
            const double sz = dz > 0.0 ? 0.5 : -0.5;
            const double rx = std::round(cx);
            const double rz = std::round(cz);
            if (!squares.Walkable(rx + sx, rz - sz) && !squares.Walkable(rx - sx, rz + sz)) return false;
        }
        t = next;
    }
    return true;
}

}  // namespace Vestrel::Engine
