/*
 * Arms a group's enemies, then waits on two conditions: the target's distance and the emptying of
 * _enemies. Enemy::Death shortens _enemies through RemoveEnemy, which ends the wait in
 * ClearDetection, while _iEnemies separately holds the interfaces that Activation releases. Init
 * sets the target and fills _iEnemies before it starts the routines that read them.
 */
#include "gameplay/enemies/enemy_group.h"

#include <algorithm>
#include <string>

#include "engine/world/world.h"

namespace Vestrel::Game {

void EnemyGroup::Init(Engine::Transform& target, ObjectPool& objectPool) {
    _target = Engine::Ref<Engine::Transform>(target);
    // Runs first because the loop below dereferences each entry.
    DropMissingEnemies();
    _iEnemies.clear();
    for (const Engine::Ref<Enemy>& enemy : _enemies) {
        _iEnemies.emplace_back(enemy->GetGameObject().GetComponent<IEnemy>());
    }
    for (const Engine::Ref<IEnemy>& enemy : _iEnemies) {
        if (enemy) enemy->Init(target, objectPool, *this);
    }
    StartRoutine(Activation());
    StartRoutine(ClearDetection());
}

void EnemyGroup::DropMissingEnemies() {
    const auto missing = std::remove_if(_enemies.begin(), _enemies.end(),
                                        [](const Engine::Ref<Enemy>& enemy) { return enemy.IsEmpty(); });
    const auto count = std::distance(missing, _enemies.end());
    if (count == 0) return;
    _enemies.erase(missing, _enemies.end());
    GetWorld().Log().Warning("Enemy group '" + GetGameObject().Name() + "' leaves out " + std::to_string(count) +
                             " unset or destroyed enemy entries.");
}

void EnemyGroup::RemoveEnemy(Enemy& enemy) {
    const auto found = std::find_if(_enemies.begin(), _enemies.end(),
                                    [&enemy](const Engine::Ref<Enemy>& entry) { return entry.Get() == &enemy; });
    if (found != _enemies.end()) _enemies.erase(found);
}

// A target that no longer exists counts as out of reach, so Activation keeps waiting.
bool EnemyGroup::TargetWithinReach() const {
    const Engine::Transform* target = _target.Get();
    return target != nullptr &&
           Engine::Vector3::Distance(GetTransform().Position(), target->Position()) < _trigerDistance;
}

Engine::Routine EnemyGroup::Activation() {
    co_await Engine::WaitUntil([this] { return TargetWithinReach(); });
    // Enemies can be destroyed during the wait, and the loop below dereferences each handle.
    std::erase_if(_iEnemies, [](const Engine::Ref<IEnemy>& enemy) { return enemy.IsEmpty(); });
    for (const Engine::Ref<IEnemy>& enemy : _iEnemies) enemy->PlayEnemy();
}

Engine::Routine EnemyGroup::ClearDetection() {
    co_await Engine::WaitUntil([this] { return _enemies.empty(); });
    if (OnGroupClear) OnGroupClear();
}

}  // namespace Vestrel::Game
