// The target mark over an enemy that the player's guns aim at. Showing it
// activates it and starts a linear 360-degree turn about its own vertical
// axis lasting _duration; the target-mark logic shows it every frame, so
// every frame starts one more turn (each ends after _duration, so at most
// _duration / frame time of them run at once).
#pragma once

#include "engine/tweens/tween_manager.h"
#include "engine/world/component.h"

namespace Vestrel::Game {

class Mark : public Engine::Component {
public:
    void Show();
    void Hide();

    // Scene field: seconds per turn.
    float _duration = 1.0f;
    // The turn the last Show started.
    Engine::Tween _spin;
};

}  // namespace Vestrel::Game
