// An upgrade zone that opens its own Upgrader: when the player's face (an
// IPlayer on the entering collider's own object) enters, the zone's indicator
// fills in 21 waits of 0.025 s (0 to 1 in twentieths), empties, and the panel
// opens. Leaving stops every fill, empties the indicator and writes "exit".
// Each enter starts its own fill; colliders without a player face start
// nothing.
#pragma once

#include "engine/physics/collider.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/core/action.h"
#include "gameplay/interfaces/i_player.h"

namespace Vestrel::Game {

class Upgrader;

class Upgrater : public Engine::Component {
public:
    static constexpr int StepCount = 20;
    static constexpr float StepDelay = 0.025f;

    // OnStay gets a handler that starts a fill, OnExit one that resets the zone.
    void AddListeners();
    // Empties OnStay and OnExit.
    void RemoveListeners();

    void OnEnable() override { AddListeners(); }
    void OnDisable() override { RemoveListeners(); }
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // Scene fields.
    Engine::Ref<Engine::Image> _indicator;
    Engine::Ref<Upgrader> _upgrader;
    // The player that entered last.
    Engine::Ref<IPlayer> _player;
    Action OnStay;
    Action OnExit;

private:
    Engine::Routine Fill();
    void Reset();
};

}  // namespace Vestrel::Game
