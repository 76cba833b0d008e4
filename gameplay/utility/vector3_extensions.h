// Vector helpers of the game: heading angle, random offsets on the ground
// plane and a random free spot away from other points.
#pragma once

#include <vector>

#include "engine/math/vector3.h"
#include "engine/random/random.h"

namespace Vestrel::Game::Vector3Extensions {

// The tries GetPointOutsideOtherRadiuses makes before it settles.
inline constexpr int MaxPointTries = 100;

// atan2(y, x) of the normalised direction in degrees, in [0, 360); z does not
// enter, and the zero vector gives 0.
float GetAngleFloat(Engine::Vector3 direction);
// point + (a * radius, 0, b * radius), a then b uniform in [-1, 1].
Engine::Vector3 GetRandomOffset(Engine::Random& random, Engine::Vector3 point, float radius);
// A random offset of `point` within findRadius that lies farther than
// objectRadius from every point of otherVectors. After MaxPointTries
// candidates without one, the candidate farthest from its nearest other point
// is returned.
Engine::Vector3 GetPointOutsideOtherRadiuses(Engine::Random& random, Engine::Vector3 point,
                                             const std::vector<Engine::Vector3>& otherVectors, float findRadius,
                                             float objectRadius);
Engine::Vector3 RemoveY(Engine::Vector3 vector);

}  // namespace Vestrel::Game::Vector3Extensions
