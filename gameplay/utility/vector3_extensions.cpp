/*
 * Computes headings and ground-plane positions from vectors. The free-spot search draws its
 * candidates through GetRandomOffset and measures full 3D distances, so height differences count
 * as clearance. Each candidate advances the caller's random source by two draws.
 */
#include "gameplay/utility/vector3_extensions.h"

#include <cmath>
#include <limits>

#include "engine/math/mathf.h"

namespace Vestrel::Game::Vector3Extensions {

float GetAngleFloat(Engine::Vector3 direction) {
    Engine::Vector3 n = direction.Normalized();
    float angle = std::atan2(n.y, n.x) * Engine::Mathf::Rad2Deg;
    // atan2 spans -180 to 180: (0, -1, 0) yields -90, which becomes 270.
    if (angle < 0.0f) angle += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 itself, which is 0.
    if (angle >= 360.0f) angle = 0.0f;
    return angle;
}

Engine::Vector3 GetRandomOffset(Engine::Random& random, Engine::Vector3 point, float radius) {
    // Separate statements fix the draw order. The offsets fill a square, so a corner lies about
    // 1.41 * radius away.
    float a = random.Range(-1.0f, 1.0f);
    float b = random.Range(-1.0f, 1.0f);
    return point + Engine::Vector3(a * radius, 0.0f, b * radius);
}

Engine::Vector3 GetPointOutsideOtherRadiuses(Engine::Random& random, Engine::Vector3 point,
                                             const std::vector<Engine::Vector3>& otherVectors, float findRadius,
                                             float objectRadius) {
    Engine::Vector3 best;
    // The lowest start lets the first rejected candidate become best.
    float bestClearance = -std::numeric_limits<float>::max();
    for (int attempt = 0; attempt < MaxPointTries; ++attempt) {
        Engine::Vector3 candidate = GetRandomOffset(random, point, findRadius);
        if (otherVectors.empty()) return candidate;
        float nearest = std::numeric_limits<float>::max();
        for (const Engine::Vector3& other : otherVectors) {
            // fmin ignores a NaN distance, so one such point does not spoil the minimum.
            nearest = std::fmin(nearest, Engine::Vector3::Distance(other, candidate));
        }
        // Written as a negation, so a NaN objectRadius accepts the first candidate.
        if (!(nearest <= objectRadius)) return candidate;
        // On a tie the earlier candidate stays.
        if (nearest > bestClearance) {
            bestClearance = nearest;
            best = candidate;
        }
    }
    return best;
}

Engine::Vector3 RemoveY(Engine::Vector3 vector) { return {vector.x, 0.0f, vector.z}; }

}  // namespace Vestrel::Game::Vector3Extensions
