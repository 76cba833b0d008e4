// One group of an army: it arms its enemies when the army spawns, keeps them
// idle until the attack target comes strictly nearer than _trigerDistance to
// the group's node (tested once per frame), then releases them all at once,
// and raises OnGroupClear once when its last enemy has started dying.
//
// Release and clear are independent routines on the group: a group killed
// before the target comes near clears first and is released later (its
// release then reaches enemies that are already dying or gone). Both end for
// good when the group's object is deactivated.
//
// Entries of _enemies that are unset or already destroyed at Init are left
// out with a warning, so they neither stop the others nor keep the group from
// clearing; an enemy destroyed between Init and the release is skipped then.
#pragma once

#include <vector>

#include "engine/routines/routine.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/core/action.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/interfaces/i_enemy.h"

namespace Vestrel::Game {

class ObjectPool;

class EnemyGroup : public Engine::Component {
public:
    // Arms every enemy for `target` and starts the release and clear routines.
    void Init(Engine::Transform& target, ObjectPool& objectPool);
    // Removes the first occurrence of `enemy` from _enemies, if any.
    void RemoveEnemy(Enemy& enemy);

    // Raised once, when _enemies has become empty.
    Action OnGroupClear;

    // Scene fields; _enemies shrinks as enemies die.
    std::vector<Engine::Ref<Enemy>> _enemies;
    float _trigerDistance = 0.0f;
    // Set by Init.
    Engine::Ref<Engine::Transform> _target;
    std::vector<Engine::Ref<IEnemy>> _iEnemies;

private:
    void DropMissingEnemies();
    bool TargetWithinReach() const;
    Engine::Routine Activation();
    Engine::Routine ClearDetection();
};

}  // namespace Vestrel::Game
