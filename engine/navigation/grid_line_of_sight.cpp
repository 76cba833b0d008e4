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

bool IsIntegral(double value) { return std::abs(value - std::round(value)) < OnLine; }

bool Walkable(const GridGraph& graph, double x, double z) {
    const double fx = std::floor(x);
    const double fz = std::floor(z);
    if (!(fx >= 0.0 && fz >= 0.0 && fx < graph.ScannedWidth() && fz < graph.ScannedDepth())) return false;
    return graph.IsWalkable({static_cast<int>(fx), static_cast<int>(fz)});
}

// The next grid-line crossing strictly after `t` along one axis.
double NextCrossing(double start, double step, double t) {
    if (step == 0.0) return 2.0;
    const double here = start + step * t;
    const double line = step > 0.0 ? std::floor(here + OnLine) + 1.0 : std::ceil(here - OnLine) - 1.0;
    return (line - start) / step;
}

}  // namespace

bool GridLineIsWalkable(const GridGraph& graph, Vector2 from, Vector2 to) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return false;
    const double fromX = from.x;
    const double fromZ = from.y;
    const double dx = static_cast<double>(to.x) - fromX;
    const double dz = static_cast<double>(to.y) - fromZ;
    const bool alongX = dz == 0.0 && IsIntegral(fromZ);
    const bool alongZ = dx == 0.0 && IsIntegral(fromX);
    if (alongX && alongZ) return Walkable(graph, fromX, fromZ) || Walkable(graph, fromX - 1.0, fromZ) ||
                                 Walkable(graph, fromX, fromZ - 1.0) || Walkable(graph, fromX - 1.0, fromZ - 1.0);

    double t = 0.0;
    while (t < 1.0) {
        const double next = std::min({NextCrossing(fromX, dx, t), NextCrossing(fromZ, dz, t), 1.0});
        // The piece of line from t to next lies inside one square, or along
        // one grid line between two squares.
        const double mid = 0.5 * (t + next);
        const double x = fromX + dx * mid;
        const double z = fromZ + dz * mid;
        if (alongX) {
            const double line = std::round(z);
            if (!Walkable(graph, x, line) && !Walkable(graph, x, line - 1.0)) return false;
        } else if (alongZ) {
            const double line = std::round(x);
            if (!Walkable(graph, line, z) && !Walkable(graph, line - 1.0, z)) return false;
        } else if (!Walkable(graph, x, z)) {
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
            if (!Walkable(graph, rx + sx, rz - sz) && !Walkable(graph, rx - sx, rz + sz)) return false;
        }
        t = next;
    }
    return true;
}

}  // namespace Vestrel::Engine
