/*
 * Links a completed zone to the helicopter's round trip: the action calls it in, and a routine
 * started in the same call sends it back.
 */
#include "gameplay/stations/helicopter_station.h"

namespace Vestrel::Game {

Action HelicopterStation::OnComplite() {
    Engine::Ref<HelicopterStation> self(*this);
    return Action([self] {
        if (self) self->CallHelicopter();
    });
}

void HelicopterStation::Init(Engine::Transform& endPoint, Heliopter& heliopter) {
    _endPoint = Engine::Ref<Engine::Transform>(endPoint);
    _heliopter = Engine::Ref<Heliopter>(heliopter);
}

void HelicopterStation::CallHelicopter() {
    if (!_heliopter) return;
    _heliopter->Init();
    StartRoutine(ReturnHelicopterToBase());
}

Engine::Routine HelicopterStation::ReturnHelicopterToBase() {
    co_await Engine::WaitForSeconds(_duration);
    // Checked again after the wait, because the helicopter may have gone in the meantime.
    if (_heliopter) _heliopter->SetNewTarget(*_endPoint);
}

}  // namespace Vestrel::Game
