// The player's boat as a unit: health and armour (every hit removes damage /
// _armor), guns armed at start, a tether to the barge with a warning hint and
// a forced knock-out beyond _maxBargeDistance, a knock-out followed by a
// timed repair, a layer switch while out of action or inside a station's
// zone, and armour, speed and damage upgrades.
//
// Knock-out: guns off, hits refused, layer 0, 0.5 s, then the repair: once
// the boat is back within the tether its health fills in 26 steps of 0.08 s
// (to 104 %), then it is set to the maximum and the boat is armed again.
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
#include "gameplay/units/barge_behavior.h"
#include "gameplay/units/damage_feedback.h"
#include "gameplay/units/health_bar.h"
#include "gameplay/units/movement.h"

namespace Vestrel::Game {

class PlayerBehavior : public Engine::Component, public IUnit, public ITarget, public IUpgradable {
public:
    // The tether break: a hit of 2^31, divided by the armour like any other.
    static constexpr float TetherBreakDamage = 2147483648.0f;
    static constexpr float KnockOutSeconds = 0.5f;

    // Arms the boat at start: the barge it escorts, its guns, full health;
    // the health bar stays hidden until Activate.
    void Init(BargeBehavior& bargeBehavior);
    // After play is pressed: the health bar shows and the radius marker grows.
    void Activate();
    // Full health (a base visit).
    void Repair();
    // Layer 0 / back to _mainLayer.
    void DisableLayer();
    void ResetLayer();

    // IUnit
    float Health() const override { return _health; }
    float Armor() const override { return _armor; }
    std::int32_t BulletLayer() const override { return _bulletLayer; }
    // The boat's guns notify nobody.
    Action OnShooting() override { return {}; }
    Action OnEndShooting() override { return {}; }
    void Damaged(float damage) override;
    // Starts the knock-out directly.
    void Die() override;

    // IUpgradable
    Engine::Ref<Engine::ParticleSystem> UpgradeFX() override { return _upgradeFX; }
    // The mover's speed is multiplied by 1 + value.
    void OnSpeedUpgrade(float value) override { _movement->UpgrateSpeed(value); }
    void OnDamageUpgrade(float value) override;
    void OnArmorUpgrade(float value) override { _armor += value; }
    void Play() override {}
    void Stop() override {}

    bool CanDamaged() const { return _canDamaged; }

    // The tether check.
    void Update() override;

    // Scene fields.
    float _maxHealth = 100.0f;
    float _health = 0.0f;
    float _armor = 1.0f;
    std::int32_t _bulletLayer = 0;
    // Tether length.
    float _maxBargeDistance = 30.0f;
    // The hint shows from _maxBargeDistance x (1 - _warningOffset) on.
    float _warningOffset = 0.2f;
    Engine::Ref<Movement> _movement;
    Engine::Ref<HealthBar> _healthBar;
    std::vector<Engine::Ref<Shooting>> _shootings;
    Engine::Ref<Engine::GameObject> _bargeTip;
    Engine::Ref<Engine::Transform> _radius;
    std::int32_t _mainLayer = 0;
    Engine::Ref<DamageFeedback> _damageFeedback;
    Engine::Ref<Engine::ParticleSystem> _upgradeFX;
    Engine::Ref<Engine::ParticleSystem> _deathPartical;
    Engine::Ref<Engine::ParticleSystem> _repairParticale;
    Engine::Ref<BargeBehavior> _bargeBehavior;
    bool _canDamaged = false;

private:
    // The tether check of one frame (hint, then the break).
    void ControlBargeDistance();
    float BargeDistance() const;
    bool WithinTether() const;
    void SetGunsEnabled(bool enabled);
    Engine::Routine Death();
    Engine::Routine RepairGuns();
};

}  // namespace Vestrel::Game
