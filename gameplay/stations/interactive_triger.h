// A station's trigger zone. When the player's face (an IPlayer on the
// entering collider's own object) enters, the player hears OnUpgrade and the
// zone fills the player's indicator in 21 passes of 0.025 s (0 to 1 in
// twentieths), empties it at once, runs the station's completion action and
// hides itself when _canHide is set: the completion follows the enter by
// 0.525 s. Leaving stops every fill of the zone and empties the indicator.
//
// Enter and exit alike first record the IPlayer found on the collider's
// object or its children and take its indicator when the zone has none; a
// face that sits only on a child is recorded but starts nothing. Each enter
// starts its own fill, so two colliders of the player entering complete the
// station twice.
//
// OnStay and OnExit hold the zone's own handlers while it is enabled and are
// empty while it is disabled. A zone hiding itself with the player inside
// still delivers the exit (contact exits come before disable hooks).
#pragma once

#include "engine/physics/collider.h"
#include "engine/routines/routine.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/core/action.h"
#include "gameplay/interfaces/i_interactive.h"
#include "gameplay/interfaces/i_player.h"
#include "gameplay/stations/indicator.h"
#include "gameplay/stations/interactive_object.h"

namespace Vestrel::Game {

class InteractiveTriger : public Engine::Component {
public:
    // The fill counts 0 to FillSteps, one pass every FillDelay seconds.
    static constexpr int FillSteps = 20;
    static constexpr float FillDelay = 0.025f;

    // The station's IInteractive, looked up on _interactiveObject at every
    // read; empty when the station is unset or has none (a completion then
    // ends with a NullReferenceException, which the world logs).
    Engine::Ref<IInteractive> _interactive() const;
    void SetInteractiveObject(InteractiveObject& interactiveObject);
    // OnStay gets a handler that starts a fill, OnExit one that ends every
    // fill and empties the indicator.
    void AddListeners();
    // Empties OnStay and OnExit.
    void RemoveListeners();
    // Switches the zone's object off when _canHide is set.
    void Hide();
    // The fill routine.
    Engine::Routine Counter();

    void OnEnable() override { AddListeners(); }
    void OnDisable() override { RemoveListeners(); }
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // Scene fields.
    Engine::Ref<Game::Indicator> _indicator;
    Engine::Ref<InteractiveObject> _interactiveObject;
    bool _canHide = false;
    // The player face found at the last enter or exit.
    Engine::Ref<IPlayer> _player;
    Action OnStay;
    Action OnExit;

private:
    // Enter and exit up to their last step: the player face on the collider's
    // own object, or none when the contact is not the player's.
    IPlayer* RecognisePlayer(Engine::Collider& other);
    void ResetFill();
};

}  // namespace Vestrel::Game
