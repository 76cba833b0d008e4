// The one family of enemy units. Enemy holds what every kind shares: health,
// guns, health bar, hit flicker, death effect, coins, view model and mark,
// and it arms the enemy, takes its hits, and runs the death sequence and the
// coin drop. A kind only says what differs: whether a steering agent moves
// it (SteeringAgent) and whether its death shows the wreck mesh.
//
// Arming (Init): the group and the coin holder are kept, the agent is given
// its target and stopped, the guns are armed and fire at whatever their
// finders see from then on (also before the group releases the enemy), the
// health bar is filled and hidden, and the enemy is alive.
//
// A hit lowers the health by the whole damage (the armour is only shown),
// shows the bar, flickers and updates the bar; the first hit that leaves no
// health starts the death, later hits start nothing.
//
// Death, a routine on the enemy: at once the guns stop starting volleys (a
// volley already running finishes its shots), the agent stops, the group is
// told, the object goes to layer 0 (so finders drop it), the wreck mesh is
// shown, the death effect plays and the view model is hidden; once the effect
// no longer plays (tested once per frame; no effect counts as finished) the
// coins drop and the object is destroyed. Keep the death effect outside the
// view model: an effect inactive in the hierarchy never reads as playing.
//
// Coins: _coinCount copies of the coin template at the root, each at the
// enemy's position + (x, 0, z) with x, then z, drawn from Range(-2, 2): one of
// the 16 integer offsets from (-2, 0, -2) to (1, 0, 1).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/routines/routine.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/combat/shooting.h"
#include "gameplay/enemies/mark.h"
#include "gameplay/interfaces/i_enemy.h"
#include "gameplay/interfaces/i_target.h"
#include "gameplay/interfaces/i_unit.h"
#include "gameplay/units/damage_feedback.h"
#include "gameplay/units/health_bar.h"

namespace Vestrel::Game {

class EnemyGroup;
class ObjectPool;
class RVOExampleAgent;

class Enemy : public Engine::Component, public ITarget, public IUnit, public IEnemy {
public:
    // IUnit
    float Health() const override { return _health; }
    float Armor() const override { return _armor; }
    std::int32_t BulletLayer() const override { return _bulletLayer; }
    // An enemy's guns notify nobody.
    Action OnShooting() override { return {}; }
    Action OnEndShooting() override { return {}; }
    void Damaged(float damage) override;
    // Starts the death sequence whatever the enemy's state; a second call
    // starts a second one.
    void Die() override;

    // IEnemy
    void Init(Engine::Transform& target, ObjectPool& objectPool, EnemyGroup& enemyGroup) override;
    void PlayEnemy() override;
    void StopEnemy() override;

    void ShowMark();
    void HideMark();

    bool IsAlive() const { return _isAlive; }

    // Scene fields.
    // The wreck shown after death, on the mesh holder.
    std::shared_ptr<Engine::Mesh> DeathSkin;
    Engine::Ref<Engine::MeshFilter> _meshFilter;
    Engine::Ref<Mark> _mark;
    // Current health; the scene value is the maximum.
    float _health = 0.0f;
    float _armor = 0.0f;
    std::int32_t _bulletLayer = 0;
    std::vector<Engine::Ref<Shooting>> _shootings;
    Engine::Ref<HealthBar> _healthBar;
    Engine::Ref<Engine::ParticleSystem> _deathPartical;
    std::int32_t _coinCount = 0;
    Engine::Ref<DamageFeedback> _damageFeedback;
    Engine::Ref<Engine::GameObject> _viewModel;
    // Set by Init.
    Engine::Ref<ObjectPool> _objectPool;
    Engine::Ref<EnemyGroup> _enemyGroup;
    bool _isAlive = false;

protected:
    // The agent that moves this kind, or none.
    virtual Game::RVOExampleAgent* SteeringAgent() { return nullptr; }
    // Whether the death swaps the mesh for DeathSkin.
    virtual bool ShowsWreck() const { return true; }

private:
    void SetAgentMoving(bool moving);
    Engine::Routine Death();
    bool DeathEffectPlaying() const;
    void DropCoins();
};

}  // namespace Vestrel::Game
