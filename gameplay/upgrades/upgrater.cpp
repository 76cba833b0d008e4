/*
 * Turns trigger events into a timed fill that ends by showing the upgrader. Enter and exit go
 * through OnStay and OnExit, which get their handlers in OnEnable and lose them in OnDisable. Fill
 * runs as a routine, so Reset can cut it short at its waits.
 */
#include "gameplay/upgrades/upgrater.h"

#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "gameplay/upgrades/upgrader.h"

namespace Vestrel::Game {

void Upgrater::AddListeners() {
    Engine::Ref<Upgrater> self(*this);
    OnStay += Action([self] {
        if (self) self->StartRoutine(self->Fill());
    });
    OnExit += Action([self] {
        if (self) self->Reset();
    });
}

void Upgrater::RemoveListeners() {
    // Assigning an empty action drops every handler, including those added from outside.
    OnStay = {};
    OnExit = {};
}

void Upgrater::Reset() {
    // Fills stop first; a surviving one would raise the indicator again and still open the panel.
    StopAllRoutines();
    _indicator->SetFillAmount(0.0f);
    GetWorld().Log().Info("exit");
}

void Upgrater::OnTriggerEnter(Engine::Collider& other) {
    IPlayer* player = other.GetGameObject().GetComponent<IPlayer>();
    if (player == nullptr) return;
    _player = Engine::Ref<IPlayer>(player);
    if (OnStay) OnStay();
}

void Upgrater::OnTriggerExit(Engine::Collider& other) {
    IPlayer* player = other.GetGameObject().GetComponent<IPlayer>();
    // Only the player that entered last can reset the zone.
    if (player == nullptr || player != _player.Get()) return;
    if (OnExit) OnExit();
}

Engine::Routine Upgrater::Fill() {
    for (int i = 0; i <= StepCount; ++i) {
        // Step 0 waits too, so a whole fill takes 21 * 0.025 = 0.525 s.
        co_await Engine::WaitForSeconds(StepDelay);
        _indicator->SetFillAmount(static_cast<float>(i) / static_cast<float>(StepCount));
    }
    _indicator->SetFillAmount(0.0f);
    _upgrader->Show();
}

}  // namespace Vestrel::Game
