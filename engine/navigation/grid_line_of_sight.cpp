#include "engine/navigation/grid_line_of_sight.h"

#include <algorithm>
#include <cmath>

namespace Vestrel::Engine {

namespace {

// How close to a grid line a coordinate must be to count as lying on it.
constexpr float OnLine = 1e-4f;

bool IsIntegral(float value) { return std::abs(value - std::round(value)) < OnLine; }

bool Walkable(const GridGraph& graph, float x, float z) {
    const float fx = std::floor(x);
    const float fz = std::floor(z);
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(graph.ScannedWidth()) &&
          fz < static_cast<float>(graph.ScannedDepth()))) {
        return false;
    }
    return graph.IsWalkable({static_cast<int>(fx), static_cast<int>(fz)});
}

// The next grid-line crossing strictly after `t` along one axis.
float NextCrossing(float start, float step, float t) {
    if (step == 0.0f) return 2.0f;
    const float here = start + step * t;
    const float line = step > 0.0f ? std::floor(here + OnLine) + 1.0f : std::ceil(here - OnLine) - 1.0f;
    return (line - start) / step;
}

}  // namespace

bool GridLineIsWalkable(const GridGraph& graph, Vector2 from, Vector2 to) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return false;
    const Vector2 d = to - from;
    const bool alongX = d.y == 0.0f && IsIntegral(from.y);
    const bool alongZ = d.x == 0.0f && IsIntegral(from.x);
    if (alongX && alongZ) return Walkable(graph, from.x, from.y) || Walkable(graph, from.x - 1.0f, from.y) ||
                                 Walkable(graph, from.x, from.y - 1.0f) || Walkable(graph, from.x - 1.0f, from.y - 1.0f);

    float t = 0.0f;
    while (t < 1.0f) {
        const float next = std::min({NextCrossing(from.x, d.x, t), NextCrossing(from.y, d.y, t), 1.0f});
        // The piece of line from t to next lies inside one square, or along
        // one grid line between two squares.
        const float mid = 0.5f * (t + next);
        const float x = from.x + d.x * mid;
        const float z = from.y + d.y * mid;
        if (alongX) {
            const float line = std::round(z);
            if (!Walkable(graph, x, line) && !Walkable(graph, x, line - 1.0f)) return false;
        } else if (alongZ) {
            const float line = std::round(x);
            if (!Walkable(graph, line, z) && !Walkable(graph, line - 1.0f, z)) return false;
        } else if (!Walkable(graph, x, z)) {
            return false;
        }
        if (next >= 1.0f) break;
        // Through a corner: the two squares beside the line must not both be
        // blocked.
        const float cx = from.x + d.x * next;
        const float cz = from.y + d.y * next;
        if (!alongX && !alongZ && IsIntegral(cx) && IsIntegral(cz)) {
            const float sx = d.x > 0.0f ? 0.5f : -0.5f;
            const float sz = d.y > 0.0f ? 0.5f : -0.5f;
            const float rx = std::round(cx);
            const float rz = std::round(cz);
            if (!Walkable(graph, rx + sx, rz - sz) && !Walkable(graph, rx - sx, rz + sz)) return false;
        }
        t = next;
    }
    return true;
}

}  // namespace Vestrel::Engine
