// Where the line through p1 and p2 leaves a circle, as the factor t of
// p1 + (p2 - p1) t, all in the movement plane: the larger crossing, so with p1
// inside the circle it is the point where the segment exits it. A line that
// misses the circle gives the factor of its point nearest the centre; a
// segment shorter than 0.00001 gives 1. The factor is not clamped.
#pragma once

#include "engine/math/vector2.h"

namespace Vestrel::Engine {

float LineCircleCrossingFactor(Vector2 center, Vector2 p1, Vector2 p2, float radius);

}  // namespace Vestrel::Engine
