/*
 * Turns the player's contact with the zone into a timed fill and then the station's completion.
 * Contacts pass through RecognisePlayer, then tell the player, then invoke OnStay or OnExit, whose
 * handlers start the fill routine or stop it. The indicator belongs to the player, so both the
 * routine and the exit leave it empty.
 */
#include "gameplay/stations/interactive_triger.h"

#include "engine/world/game_object.h"

namespace Vestrel::Game {

Engine::Ref<IInteractive> InteractiveTriger::_interactive() const {
    const InteractiveObject* station = _interactiveObject.Get();
    return Engine::Ref<IInteractive>(station != nullptr ? station->GetComponent<IInteractive>() : nullptr);
}

void InteractiveTriger::SetInteractiveObject(InteractiveObject& interactiveObject) {
    _interactiveObject = Engine::Ref<InteractiveObject>(interactiveObject);
}

void InteractiveTriger::AddListeners() {
    Engine::Ref<InteractiveTriger> self(*this);
    OnStay += Action([self] {
        if (self) self->StartRoutine(self->Counter());
    });
    OnExit += Action([self] {
        if (self) self->ResetFill();
    });
}

void InteractiveTriger::RemoveListeners() {
    // Assigning an empty action drops every handler, so the += at the next enable leaves exactly
    // one and an enter starts one fill.
    OnStay = {};
    OnExit = {};
}

void InteractiveTriger::ResetFill() {
    StopAllRoutines();
    _indicator->SetFill(0.0f);
}

void InteractiveTriger::Hide() {
    if (_canHide) GetGameObject().SetActive(false);
}

Engine::Routine InteractiveTriger::Counter() {
    for (int i = 0; i <= FillSteps; ++i) {
        co_await Engine::WaitForSeconds(FillDelay);
        // The casts keep the division fractional: pass 10 of 20 gives 0.5, where integer division
        // would stay at 0 until the last pass.
        _indicator->SetFill(static_cast<float>(i) / static_cast<float>(FillSteps));
    }
    // The full indicator is never drawn.
    _indicator->SetFill(0.0f);
    Action complete = _interactive()->OnComplite();
    // An empty action is skipped, yet the zone still goes on to hide.
    if (complete) complete();
    Hide();
}

IPlayer* InteractiveTriger::RecognisePlayer(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    _player = Engine::Ref<IPlayer>(object.GetComponentInChildren<IPlayer>());
    IPlayer* player = _player.Get();
    if (player == nullptr) return nullptr;
    if (!_indicator) _indicator = Engine::Ref<Game::Indicator>(player->Indicator());
    // The search above also covers children, so the result counts only when it is the same IPlayer
    // that sits on the collider's own object.
    return player == object.GetComponent<IPlayer>() ? player : nullptr;
}

void InteractiveTriger::OnTriggerEnter(Engine::Collider& other) {
    IPlayer* player = RecognisePlayer(other);
    if (player == nullptr) return;
    player->OnUpgrade();
    if (OnStay) OnStay();
}

void InteractiveTriger::OnTriggerExit(Engine::Collider& other) {
    IPlayer* player = RecognisePlayer(other);
    if (player == nullptr) return;
    player->OnEndUpgrade();
    if (OnExit) OnExit();
}

}  // namespace Vestrel::Game
