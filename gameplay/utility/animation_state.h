// A scene hook: Activate hides the health bar object and grows the radius
// marker to a uniform scale of 1 in 0.5 s.
#pragma once

#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class AnimationState : public Engine::Component {
public:
    void Activate();

    // Scene fields.
    Engine::Ref<Engine::Transform> _radius;
    Engine::Ref<Engine::GameObject> _healthBar;
};

}  // namespace Vestrel::Game
