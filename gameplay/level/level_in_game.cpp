/*
 * Spawns an army under a level piece and answers path queries from that army's waypoints.
 * SpawnArmy has to come first, because the waypoint and base point getters go through the handle
 * it stores. Two flags, raised by separate events in either order, decide when the gate zones are
 * switched on.
 */
#include "gameplay/level/level_in_game.h"

#include <cstddef>

#include "engine/world/world.h"
#include "gameplay/enemies/object_pool.h"
#include "gameplay/stations/heliopter.h"

namespace Vestrel::Game {

// Order is kept but dead handles are dropped, so the result can be shorter than the input.
std::vector<Engine::Transform*> LiveNodes(const std::vector<Engine::Ref<Engine::Transform>>& nodes) {
    std::vector<Engine::Transform*> live;
    live.reserve(nodes.size());
    for (const Engine::Ref<Engine::Transform>& node : nodes) {
        if (Engine::Transform* transform = node.Get()) live.push_back(transform);
    }
    return live;
}

void LevelInGame::SpawnArmy(const Engine::ObjectTemplate& armyLayout, Engine::Transform& target,
                            ObjectPool& objectPool, InteractiveObject& interactiveObject,
                            const std::array<Action, RedArmy::GroupCount>& actions, Heliopter* helicopter) {
    _interactiveTriger->SetInteractiveObject(interactiveObject);
    Engine::GameObject& army = GetWorld().Instantiate(armyLayout, &GetTransform());
    // The layout's root object must carry a RedArmy, since the handle is dereferenced straight
    // away.
    _redArmy = Engine::Ref<RedArmy>(army.GetComponent<RedArmy>());
    _redArmy->Init(target, objectPool, *_helipad, helicopter);
    _redArmy->AddListener(actions);
}

void LevelInGame::ActivateGateOpeners() {
    for (const Engine::Ref<Engine::GameObject>& gate : _gatesOpeners) gate->SetActive(true);
}

void LevelInGame::OnLastGroupCleared() {
    _lastGroupCleared = true;
    ActivateGatesWhenDue();
}

void LevelInGame::OnNextPieceGenerated() {
    _nextPieceExists = true;
    ActivateGatesWhenDue();
}

void LevelInGame::ActivateGatesWhenDue() {
    if (_lastGroupCleared && _nextPieceExists) ActivateGateOpeners();
}

Action LevelInGame::LastGroupClearedAction() {
    // The action holds a weak handle, so a clear reported after the piece is gone does nothing.
    Engine::Ref<LevelInGame> self(*this);
    return Action([self] {
        if (LevelInGame* piece = self.Get()) piece->OnLastGroupCleared();
    });
}

Engine::Transform& LevelInGame::GetStartPoint() const { return *GetWaypoints().at(0); }

Engine::Transform& LevelInGame::GetPoint(int index) const {
    const auto& waypoints = GetWaypoints();
    // With five waypoints, index 1 gives position 3. Index 5 gives -1, which the cast turns into a
    // huge value that at() rejects by throwing.
    const std::ptrdiff_t position = static_cast<std::ptrdiff_t>(waypoints.size()) - 1 - index;
    return *waypoints.at(static_cast<std::size_t>(position));
}

std::array<Engine::Transform*, 2> LevelInGame::GetEndPoints() const { return {&GetPoint(0), &GetPoint(1)}; }

}  // namespace Vestrel::Game
