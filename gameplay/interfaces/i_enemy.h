// An enemy as its group drives it: armed once, then released and stopped.
#pragma once

namespace Vestrel::Engine {
class Transform;
}

namespace Vestrel::Game {

class EnemyGroup;
class ObjectPool;

class IEnemy {
public:
    virtual ~IEnemy() = default;

    // The node it attacks or steers toward, the coin-template holder, its group.
    virtual void Init(Engine::Transform& target, ObjectPool& objectPool, EnemyGroup& enemyGroup) = 0;
    virtual void PlayEnemy() = 0;
    virtual void StopEnemy() = 0;
};

}  // namespace Vestrel::Game
