/*
 * Wires the scene's main objects together in Start. Each step first passes the handles it will
 * dereference to Ready, which logs an error and returns false if one is empty, so a gap in the
 * scene costs that step and not the rest. The two upgraders are told apart only by their position
 * in _upgraders.
 */
#include "gameplay/entry/enterpoint.h"

#include <string>

#include "engine/world/world.h"
#include "gameplay/economy/wallet.h"
#include "gameplay/enemies/object_pool.h"
#include "gameplay/level/enviroment.h"
#include "gameplay/screens/viewport.h"
#include "gameplay/units/barge_behavior.h"
#include "gameplay/units/player_behavior.h"
#include "gameplay/upgrades/upgrader.h"

namespace Vestrel::Game {

template <class... Handles>
bool Enterpoint::Ready(const char* step, const Handles&... handles) const {
    // The fold joins the handles with &&, so one empty handle makes the whole test false.
    if ((handles && ...)) return true;
    GetWorld().Log().Error(std::string("Enterpoint: ") + step + " is skipped: a scene reference it needs is not set.");
    return false;
}

void Enterpoint::Start() {
    GetWorld().Time().SetTimeScale(1.0f);
    // A missing entry becomes an empty handle, which Ready then reports, instead of an index past
    // the end.
    const Engine::Ref<Upgrader> bargeUpgrader = _upgraders.size() > 0 ? _upgraders[0] : Engine::Ref<Upgrader>();
    const Engine::Ref<Upgrader> playerUpgrader = _upgraders.size() > 1 ? _upgraders[1] : Engine::Ref<Upgrader>();
    if (Ready("the barge's upgrader", bargeUpgrader, _bargeBehavior, _wallet)) {
        bargeUpgrader->Init(*_bargeBehavior, *_wallet, nullptr);
    }
    if (Ready("the player's upgrader", playerUpgrader, _playerBehavior, _wallet)) {
        playerUpgrader->Init(*_playerBehavior, *_wallet, nullptr);
    }
    if (Ready("the level manager", _enviroment, _objectPool)) _enviroment->Init(*_objectPool);
    if (Ready("the screens", _viewport, _playerBehavior, _bargeBehavior, _wallet)) {
        _viewport->Init(*_playerBehavior, *_bargeBehavior, *_wallet);
    }
    if (Ready("the player boat", _playerBehavior, _bargeBehavior)) _playerBehavior->Init(*_bargeBehavior);
    if (Ready("the barge", _bargeBehavior, _enviroment)) _bargeBehavior->Init(_enviroment);
}

}  // namespace Vestrel::Game
