// The capped turn: a rotation turned toward a target by at most a number of
// degrees per call. The angle between them is 2 * acos(|dot|) with the dot
// clamped to 1; a dot above 0.999999 (or an angle of 0) takes the target at
// once, otherwise the result is the spherical interpolation with fraction
// min(1, maxDegrees / angle). Not scaled by frame time.
#pragma once

#include "engine/math/quaternion.h"

namespace Vestrel::Game {

Engine::Quaternion CappedTurn(Engine::Quaternion current, Engine::Quaternion target, float maxDegrees);

}  // namespace Vestrel::Game
