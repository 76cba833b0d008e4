/*
 * Arms an enemy, applies hits to it and plays out its death. Init stores the pool and the group
 * that DropCoins and Death read later, so it has to run before an enemy can drop coins or tell its
 * group. Damaged and Die both start Death, which can span many frames: the shutdown comes first,
 * while the coins and the destruction wait for the effect. The agent is reached through
 * SteeringAgent, so kinds without one run the same code.
 */
#include "gameplay/enemies/enemy.h"

#include "engine/world/world.h"
#include "gameplay/enemies/enemy_group.h"
#include "gameplay/enemies/object_pool.h"
#include "gameplay/steering/rvo_example_agent.h"
#include "gameplay/utility/optional_refs.h"

namespace Vestrel::Game {

namespace {

// The coin offsets run over [CoinOffsetMin, CoinOffsetEnd) on x and on z.
constexpr int CoinOffsetMin = -2;
constexpr int CoinOffsetEnd = 2;

}  // namespace

void Enemy::Init(Engine::Transform& target, ObjectPool& objectPool, EnemyGroup& enemyGroup) {
    _objectPool = Engine::Ref<ObjectPool>(objectPool);
    _enemyGroup = Engine::Ref<EnemyGroup>(enemyGroup);
    Game::RVOExampleAgent* agent = SteeringAgent();
    if (agent != nullptr) agent->SetTarget(target);
    for (const Engine::Ref<Shooting>& gun : _shootings) {
        gun->Init(*this, _bulletLayer);
        gun->SetShootingEnabled(true);
    }
    if (agent != nullptr) agent->CanMove = false;
    _healthBar->Init(_health);
    _healthBar->GetGameObject().SetActive(false);
    _isAlive = true;
}

void Enemy::PlayEnemy() { SetAgentMoving(true); }

void Enemy::StopEnemy() { SetAgentMoving(false); }

void Enemy::SetAgentMoving(bool moving) {
    if (Game::RVOExampleAgent* agent = SteeringAgent()) agent->CanMove = moving;
}

void Enemy::ShowMark() {
    if (_mark) _mark->Show();
}

void Enemy::HideMark() {
    if (_mark) _mark->Hide();
}

void Enemy::Damaged(float damage) {
    _health = _health - damage;
    Engine::GameObject& bar = _healthBar->GetGameObject();
    if (!bar.ActiveSelf()) bar.SetActive(true);
    if (_damageFeedback) _damageFeedback->PlayDamage();
    _healthBar->ChangeSlider(_health);
    // _isAlive lets one fatal hit through: at health 20 a hit of 30 leaves -10 and starts Death,
    // while a further hit of 5 leaves -15 but finds the flag false.
    if (_health <= 0.0f && _isAlive) {
        StartRoutine(Death());
        _isAlive = false;
    }
}

void Enemy::Die() { StartRoutine(Death()); }

Engine::Routine Enemy::Death() {
    for (const Engine::Ref<Shooting>& gun : _shootings) gun->SetShootingEnabled(false);
    SetAgentMoving(false);
    // An enemy never armed by a group has none to tell.
    if (_enemyGroup) _enemyGroup->RemoveEnemy(*this);
    GetGameObject().SetLayer(0);
    if (ShowsWreck()) _meshFilter->SetSharedMesh(DeathSkin);
    PlayIfSet(_deathPartical);
    _viewModel->SetActive(false);
    co_await Engine::WaitWhile([this] { return DeathEffectPlaying(); });
    // Comes before Destroy because the coins are placed from this object's position.
    DropCoins();
    GetWorld().Destroy(GetGameObject());
}

bool Enemy::DeathEffectPlaying() const { return _deathPartical && _deathPartical->IsPlaying(); }

void Enemy::DropCoins() {
    // Tested before the template, so an enemy without coins logs no warning.
    if (_coinCount <= 0) return;
    Engine::World& world = GetWorld();
    const ObjectPool* pool = _objectPool.Get();
    if (pool == nullptr || pool->_coinTemplate.IsEmpty()) {
        world.Log().Warning("Enemy '" + GetGameObject().Name() + "' has no coin template; its " +
                            std::to_string(_coinCount) + " coins are not dropped.");
        return;
    }
    const Engine::Vector3 position = GetTransform().Position();
    for (std::int32_t i = 0; i < _coinCount; ++i) {
        // With the enemy at (10, 0, 5), draws of -2 and 1 put the coin at (8, 0, 6).
        const int x = world.Rng().Range(CoinOffsetMin, CoinOffsetEnd);
        const int z = world.Rng().Range(CoinOffsetMin, CoinOffsetEnd);
        Engine::GameObject& coin = world.Instantiate(pool->_coinTemplate);
        coin.GetTransform().SetPosition(position + Engine::Vector3{static_cast<float>(x), 0.0f, static_cast<float>(z)});
    }
}

}  // namespace Vestrel::Game
