/*
 * Builds a look rotation toward a point and applies it whole or through CappedTurn; FlatLook
 * supplies the target for both LookAtXZ forms, while LookAtSmooth builds its own.
 */
#include "gameplay/utility/transform_extensions.h"

#include "gameplay/utility/capped_turn.h"

namespace Vestrel::Game::TransformExtensions {

namespace {

Engine::Quaternion FlatLook(const Engine::Transform& transform, Engine::Vector3 point) {
    Engine::Vector3 d = (point - transform.Position()).Normalized();
    // Dropping y after normalising shortens the vector but keeps its heading: an offset of (3, 4,
    // 0) becomes (0.6, 0.8, 0), then (0.6, 0, 0).
    return Engine::Quaternion::LookRotation({d.x, 0.0f, d.z}, Engine::Vector3::Up());
}

}  // namespace

void LookAtXZ(Engine::Transform& transform, Engine::Vector3 point) { transform.SetRotation(FlatLook(transform, point)); }

void LookAtXZ(Engine::Transform& transform, Engine::Vector3 point, float speed) {
    // The cap is per call, not per second: with speed 5, a 90 degree turn takes about 18 calls.
    transform.SetRotation(CappedTurn(transform.Rotation(), FlatLook(transform, point), speed));
}

void LookAtSmooth(Engine::Transform& transform, Engine::Vector3 point, float speed) {
    Engine::Vector3 d = (point - transform.Position()).Normalized();
    Engine::Quaternion target = Engine::Quaternion::LookRotation(d, Engine::Vector3::Up());
    transform.SetRotation(CappedTurn(transform.Rotation(), target, speed));
}

}  // namespace Vestrel::Game::TransformExtensions
