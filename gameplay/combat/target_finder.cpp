/*
 * Runs a linear nearest search over the colliders of one overlap query and stores the result for
 * GetTarget.
 */
#include "gameplay/combat/target_finder.h"

#include <limits>

#include "engine/physics/collider.h"
#include "engine/world/world.h"
#include "gameplay/interfaces/i_target.h"

namespace Vestrel::Game {

void TargetFinder::Update() {
    const Engine::Vector3 position = GetTransform().Position();
    auto& physics = Engine::PhysicsWorld::Of(GetWorld());
    float bestDistance = std::numeric_limits<float>::max();
    Engine::Transform* best = nullptr;
    for (Engine::Collider* collider : physics.OverlapSphere(position, _viewLendth, _targetMask)) {
        const float distance = Engine::Vector3::Distance(position, collider->GetTransform().Position());
        // The marker look-up is the costly test, so it comes only for a nearer candidate.
        if (distance < bestDistance && collider->GetGameObject().GetComponent<ITarget>() != nullptr) {
            // Lowered only for a collider with the marker, so a nearer one without it does not
            // shut out a farther target.
            bestDistance = distance;
            best = &collider->GetTransform();
        }
    }
    // With no candidate best is still null, which empties the target kept from the frame before.
    _target = Engine::Ref<Engine::Transform>(best);
}

}  // namespace Vestrel::Game
