// The base at the end of a level piece, the station of the piece's gate
// zones. The first completion sinks the entry gates (local y to -8.2 in 1 s),
// then sends the barge into the base; 1 s later the entry counts as open.
// Every completion after that sinks the exit gates, raises the stored level
// by one and sends the barge on into the newest piece. A completion within
// the 2 s of the entry still finds the entry closed and runs it again.
//
// The level manager is found by its scene tag on the first use.
#pragma once

#include "engine/routines/routine.h"
#include "engine/world/ref.h"
#include "engine/world/transform.h"
#include "gameplay/core/action.h"
#include "gameplay/interfaces/i_interactive.h"
#include "gameplay/stations/interactive_object.h"

namespace Vestrel::Game {

class Enviroment;

class Base : public InteractiveObject, public IInteractive {
public:
    // Where the gate leaves sink to, and how long the gates and the wait after them take.
    static constexpr float OpenedGatesY = -8.2f;
    static constexpr float GateSeconds = 1.0f;

    // IInteractive: OpenEnterGates until the entry is open, then OpenExitGates.
    Action OnComplite() override;
    // MoveToBase until the entry is open, then GenerateNextLevel.
    Action GatesOpened();

    void OpenEnterGates();
    void OpenExitGates();
    Engine::Routine GateOpened();
    void MoveToBase();
    void GenerateNextLevel();

    // Scene fields.
    Engine::Ref<Engine::Transform> _enterGates;
    Engine::Ref<Engine::Transform> _exitGates;
    bool _enterGatesOpened = false;
    Engine::Ref<Enviroment> _enviroment;

private:
    void OpenGates(Engine::Transform& gates);
    // A new action calling `step` on this base while it lives.
    Action Step(void (Base::*step)());
    Enviroment& FindEnviroment();
};

}  // namespace Vestrel::Game
