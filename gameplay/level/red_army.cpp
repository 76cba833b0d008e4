/*
 * Passes the target and the clear actions on to the enemy groups by index, and sets up the
 * helicopter station where there is one.
 */
#include "gameplay/level/red_army.h"

#include <algorithm>

#include "gameplay/enemies/object_pool.h"

namespace Vestrel::Game {

void RedArmy::Init(Engine::Transform& target, ObjectPool& objectPool, Engine::Transform& helipad,
                   Heliopter* helicopter) {
    for (const Engine::Ref<EnemyGroup>& group : _enemyGroups) group->Init(target, objectPool);
    HelicopterStation* station = _helicopterStation.Get();
    if (station != nullptr && helicopter != nullptr) station->Init(helipad, *helicopter);
}

void RedArmy::AddListener(const std::array<Action, GroupCount>& actions) {
    // A layout with two groups takes actions 0 and 1, and action 2 is dropped.
    const std::size_t groups = std::min(GroupCount, _enemyGroups.size());
    for (std::size_t i = 0; i < groups; ++i) {
        if (actions[i]) _enemyGroups[i]->OnGroupClear += actions[i];
    }
}

std::array<Engine::Transform*, RedArmy::GroupCount> RedArmy::GetGroupTransforms() const {
    std::array<Engine::Transform*, GroupCount> nodes{};
    // Unlike AddListener this needs all three groups: at() throws when one is missing.
    for (std::size_t i = 0; i < GroupCount; ++i) nodes[i] = &_enemyGroups.at(i)->GetTransform();
    return nodes;
}

}  // namespace Vestrel::Game
