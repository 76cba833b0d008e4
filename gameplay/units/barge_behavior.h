// The gold-laden barge the player escorts. It rides its path follower, halts
// while its gun fires, takes hits (damage / _armor), shows damage by swapping
// gold groups for empty funnels, is partly repaired at a base, takes armour,
// speed and damage upgrades, and when destroyed runs the death sequence that
// ends the level: 1 s, then each death effect 0.2 s apart, 1 s more, then the
// lose popup shows, the loss is reported with the stored "Level" and time
// stops.
//
// A barge whose death has begun stays still: Play and Activate no longer set
// its follower moving.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/routines/routine.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/combat/shooting.h"
#include "gameplay/interfaces/i_target.h"
#include "gameplay/interfaces/i_unit.h"
#include "gameplay/interfaces/i_upgradable.h"
#include "gameplay/river/path_follower.h"
#include "gameplay/units/damage_feedback.h"
#include "gameplay/units/health_bar.h"

namespace Vestrel::Game {

class Enviroment;
class Viewport;

class BargeBehavior : public Engine::Component, public IUnit, public ITarget, public IUpgradable {
public:
    // Seconds of the death sequence: before the effects, between them, after them.
    static constexpr float DeathOpening = 1.0f;
    static constexpr float DeathEffectInterval = 0.2f;
    static constexpr float DeathClosing = 1.0f;
    // Seconds of the camera's glide to the barge's post at the death.
    static constexpr float DeathCameraSeconds = 1.0f;
    // Share of the maximum health a base repair adds.
    static constexpr float RepairShare = 0.2f;
    // The gold display changes from this share of the maximum health downward.
    static constexpr float GoldDisplayThreshold = 0.9f;

    // Arms the barge at start: the level manager is kept, the gun armed, the
    // health full, the upgrade zone hidden.
    void Init(Engine::Ref<Enviroment> enviroment);
    // After play is pressed: the barge starts along its path, its radius
    // marker grows and its upgrade zone shows.
    void Activate();
    // A base repair: RepairShare of the maximum is added without a cap, and
    // every gold group comes back.
    void Repair();
    void RepairGold();

    // IUnit
    float Health() const override { return _health; }
    float Armor() const override { return _armor; }
    std::int32_t BulletLayer() const override { return _bulletLayer; }
    // Each read makes a new action that halts / releases the barge on its path.
    Action OnShooting() override;
    Action OnEndShooting() override;
    void Damaged(float damage) override;
    // Starts the death sequence directly.
    void Die() override;

    // IUpgradable
    Engine::Ref<Engine::ParticleSystem> UpgradeFX() override { return _upgradeFX; }
    // Adds to _speed and hands the sum to the follower.
    void OnSpeedUpgrade(float value) override;
    void OnDamageUpgrade(float value) override;
    void OnArmorUpgrade(float value) override { _armor += value; }
    void Play() override;
    void Stop() override;

    bool IsAlive() const { return _isAlive; }
    bool CanDamaged() const { return _canDamaged; }

    // Scene fields.
    float _maxHealth = 100.0f;
    float _health = 0.0f;
    float _armor = 1.0f;
    float _speed = 5.0f;
    std::int32_t _bulletLayer = 0;
    Engine::Ref<HealthBar> _healthBar;
    Engine::Ref<Game::DamageFeedback> _damageFeedback;
    Engine::Ref<Shooting> _shooting;
    Engine::Ref<PathFollower> _pathFollower;
    Engine::Ref<Engine::Transform> _radius;
    Engine::Ref<Engine::GameObject> _ugrader;
    // Not used by the barge's code.
    std::int32_t _mainLayer = 0;
    // Index for index: gold group k is replaced by funnel k.
    std::vector<Engine::Ref<Engine::GameObject>> _goldGroups;
    std::vector<Engine::Ref<Engine::GameObject>> _funnels;
    // Not used by the barge's code.
    std::vector<Engine::Ref<Engine::ParticleSystem>> _smokeFX;
    Engine::Ref<Engine::ParticleSystem> _upgradeFX;
    // Played in order during the death sequence.
    std::vector<Engine::Ref<Engine::ParticleSystem>> _deathParticales;
    // The screens, whose lose popup the death sequence shows.
    Engine::Ref<Viewport> _viewport;
    // The camera post the camera moves to when the barge is destroyed.
    Engine::Ref<Engine::Transform> _cameraPosition;
    Engine::Ref<Enviroment> _enviroment;
    bool _canDamaged = false;
    bool _isAlive = false;

private:
    // The gold display after a hit: from 90 % health down, maximum / health
    // gold groups (in whole numbers) are hidden and their funnels shown.
    void DamageFeedback();
    Engine::Routine Death();
    // The main camera's follow camera glides to _cameraPosition.
    void MoveMainCameraToPost(Engine::World& world) const;
    // Sets the follower moving unless the death has begun.
    void ResumeOnPath();
    // An action that sets the follower's isShooting.
    Action ShootingFlagSetter(bool shooting);
};

}  // namespace Vestrel::Game
