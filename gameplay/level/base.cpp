/*
 * Runs the gate sequence at a piece's base. OnComplite hands out an action that sinks one pair of
 * gates, and the end of that tween starts GateOpened, which sends the barge on. _enterGatesOpened
 * is the state they share: it selects both which gates open and what follows.
 */
#include "gameplay/level/base.h"

#include "core/errors.h"
#include "engine/world/world.h"
#include "gameplay/level/enviroment.h"
#include "gameplay/level/stored_level.h"

namespace Vestrel::Game {

Action Base::Step(void (Base::*step)()) {
    Engine::Ref<Base> self(*this);
    return Action([self, step] {
        if (Base* base = self.Get()) (base->*step)();
    });
}

Action Base::OnComplite() { return Step(_enterGatesOpened ? &Base::OpenExitGates : &Base::OpenEnterGates); }

Action Base::GatesOpened() { return Step(_enterGatesOpened ? &Base::GenerateNextLevel : &Base::MoveToBase); }

void Base::OpenEnterGates() { OpenGates(*_enterGates); }

void Base::OpenExitGates() { OpenGates(*_exitGates); }

void Base::OpenGates(Engine::Transform& gates) {
    Engine::Ref<Base> self(*this);
    GetWorld().Tweens().LocalMoveY(gates, OpenedGatesY, GateSeconds).OnComplete([self] {
        if (Base* base = self.Get()) base->StartRoutine(base->GateOpened());
    });
}

Engine::Routine Base::GateOpened() {
    // Chosen before the flag is set below, so the first opening leads to MoveToBase.
    Action opened = GatesOpened();
    if (opened) opened();
    co_await Engine::WaitForSeconds(GateSeconds);
    _enterGatesOpened = true;
}

Enviroment& Base::FindEnviroment() {
    if (_enviroment.IsEmpty()) {
        Engine::GameObject* carrier = GetWorld().FindWithTag(Enviroment::Tag);
        if (carrier == nullptr) throw Core::NullReferenceException("No object carries the tag \"Enviroment\".");
        _enviroment = Engine::Ref<Enviroment>(carrier->GetComponent<Enviroment>());
    }
    return *_enviroment;
}

void Base::MoveToBase() { FindEnviroment().OpenBase(); }

void Base::GenerateNextLevel() {
    Enviroment& enviroment = FindEnviroment();
    Engine::World& world = GetWorld();
    // Stored before OpenLevel, which reports startLevel with the stored level and so sends the new
    // one.
    world.Settings().SetInt(LevelKey, NextLevel(StoredLevel(world)));
    enviroment.OpenLevel();
}

}  // namespace Vestrel::Game
