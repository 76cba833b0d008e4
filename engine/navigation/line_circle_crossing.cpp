/*
 * Solves for where a line meets a circle along a unit direction, then rescales that distance by
 * the segment's length.
 */
#include "engine/navigation/line_circle_crossing.h"

#include <algorithm>
#include <cmath>

namespace Vestrel::Engine {

float LineCircleCrossingFactor(Vector2 center, Vector2 p1, Vector2 p2, float radius) {
    const Vector2 segment = p2 - p1;
    const float length = segment.Magnitude();
    if (!(length > 0.00001f)) return 1.0f;
    const Vector2 direction = segment / length;
    const Vector2 fromCenter = p1 - center;
    const float along = Vector2::Dot(fromCenter, direction);
    const float discriminant = along * along - (fromCenter.SqrMagnitude() - radius * radius);
    // Centre (0, 0), radius 1, p1 (0, 0), p2 (2, 0): t is 1, so the factor is 0.5.
    const float t = -along + std::sqrt(std::max(discriminant, 0.0f));
    return t / length;
}

}  // namespace Vestrel::Engine
