/*
 * Limits a rotation step by turning the degree cap into an interpolation fraction.
 */
#include "gameplay/utility/capped_turn.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace Vestrel::Game {

Engine::Quaternion CappedTurn(Engine::Quaternion current, Engine::Quaternion target, float maxDegrees) {
    // q and -q are the same rotation, so the sign is dropped; the clamp keeps a rounded dot above
    // 1 from making acos return NaN.
    float dot = std::min(std::fabs(Engine::Quaternion::Dot(current, target)), 1.0f);
    if (dot > 0.999999f) return target;
    float angle = 2.0f * std::acos(dot) * Engine::Mathf::Rad2Deg;
    if (angle == 0.0f) return target;
    // 90 degrees apart with a cap of 9 gives the fraction 0.1.
    return Engine::Quaternion::Slerp(current, target, std::min(1.0f, maxDegrees / angle));
}

}  // namespace Vestrel::Game
