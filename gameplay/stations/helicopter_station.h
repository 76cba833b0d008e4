// The helicopter station: completing its zone calls the scene's helicopter
// to the unit it escorts and, _duration seconds after the call, sends it back
// to the level piece's helipad. The return routine runs on the station, so a
// station deactivated before then (with its piece, or with its own zone when
// it sits on it) never sends the helicopter back. A station never given a
// helicopter does nothing.
#pragma once

#include "engine/routines/routine.h"
#include "engine/world/ref.h"
#include "gameplay/core/action.h"
#include "gameplay/interfaces/i_interactive.h"
#include "gameplay/stations/heliopter.h"
#include "gameplay/stations/interactive_object.h"

namespace Vestrel::Game {

class HelicopterStation : public InteractiveObject, public IInteractive {
public:
    // Every read makes a new action that calls the helicopter.
    Action OnComplite() override;

    // Set by the army when its piece spawns.
    void Init(Engine::Transform& endPoint, Heliopter& heliopter);
    // The flight in, then the return routine.
    void CallHelicopter();
    // Waits _duration, then sends the helicopter to _endPoint.
    Engine::Routine ReturnHelicopterToBase();

    // Scene fields.
    float _duration = 0.0f;
    Engine::Ref<Heliopter> _heliopter;
    Engine::Ref<Engine::Transform> _endPoint;
};

}  // namespace Vestrel::Game
