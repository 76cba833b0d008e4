// Picks, every frame, the nearest collider within a radius on a layer mask
// whose object carries an ITarget. Ties go to the collider the overlap query
// returns first (the older one).
#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/physics/physics_world.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class TargetFinder : public Engine::Component {
public:
    // The current target's transform; empty when there is none.
    Engine::Ref<Engine::Transform> GetTarget() const { return _target; }

    void Update() override;

    // Scene fields.
    Engine::Ref<Engine::Transform> _target;
    std::uint32_t _targetMask = Engine::AllLayers;
    // Search radius.
    float _viewLendth = 10.0f;
    // Drawing of the search sphere in an editor; no effect in the game.
    Engine::Color _gizmoColor;
    bool _drawGizmo = false;
};

}  // namespace Vestrel::Game
