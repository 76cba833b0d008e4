/*
 * Runs the boat through a cycle of taking hits, being knocked out and being repaired. Shots and
 * the tether break both go through Damaged, which starts Death once the health is used up; Death
 * then hands over to RepairGuns, which arms the boat again. _canDamaged guards the cycle: Init and
 * the end of the repair raise it, and Death clears it.
 */
#include "gameplay/units/player_behavior.h"

#include "engine/world/world.h"
#include "gameplay/utility/optional_refs.h"

namespace Vestrel::Game {

void PlayerBehavior::Init(BargeBehavior& bargeBehavior) {
    _bargeBehavior = Engine::Ref<BargeBehavior>(bargeBehavior);
    for (const Engine::Ref<Shooting>& gun : _shootings) {
        gun->Init(*this, _bulletLayer);
        gun->SetShootingEnabled(true);
    }
    _health = _maxHealth;
    _healthBar->Init(_maxHealth);
    _healthBar->GetGameObject().SetActive(false);
    _canDamaged = true;
}

void PlayerBehavior::Activate() {
    _healthBar->GetGameObject().SetActive(true);
    GetWorld().Tweens().Scale(*_radius, 1.5f, 1.0f);
}

void PlayerBehavior::Repair() {
    _health = _maxHealth;
    _healthBar->ChangeSlider(_maxHealth);
}

void PlayerBehavior::DisableLayer() { GetGameObject().SetLayer(0); }

void PlayerBehavior::ResetLayer() { GetGameObject().SetLayer(_mainLayer); }

void PlayerBehavior::OnDamageUpgrade(float value) {
    for (const Engine::Ref<Shooting>& gun : _shootings) gun->SetDamage(value);
}

void PlayerBehavior::SetGunsEnabled(bool enabled) {
    for (const Engine::Ref<Shooting>& gun : _shootings) gun->SetShootingEnabled(enabled);
}

float PlayerBehavior::BargeDistance() const {
    return Engine::Vector3::Distance(GetTransform().Position(), _bargeBehavior->GetTransform().Position());
}

// The reference is tested first because BargeDistance dereferences it.
bool PlayerBehavior::WithinTether() const { return _bargeBehavior && _maxBargeDistance >= BargeDistance(); }

void PlayerBehavior::Update() {
    // Nothing to be tied to before Init.
    if (_bargeBehavior) ControlBargeDistance();
}

void PlayerBehavior::ControlBargeDistance() {
    const float distance = BargeDistance();
    // With a length of 30 and an offset of 0.2 the hint shows from a distance of 24.
    _bargeTip->SetActive(_maxBargeDistance * (1.0f - _warningOffset) <= distance);
    // Repeats every frame beyond the tether, but Damaged ignores it while the boat is knocked out.
    if (distance > _maxBargeDistance) Damaged(TetherBreakDamage);
}

void PlayerBehavior::Damaged(float damage) {
    if (!_canDamaged) return;
    _health = _health - damage / _armor;
    _healthBar->ChangeSlider(_health);
    if (_damageFeedback) _damageFeedback->PlayDamage();
    if (_health <= 0.0f) StartRoutine(Death());
}

void PlayerBehavior::Die() { StartRoutine(Death()); }

Engine::Routine PlayerBehavior::Death() {
    SetGunsEnabled(false);
    _canDamaged = false;
    DisableLayer();
    PlayIfSet(_deathPartical);
    co_await Engine::WaitForSeconds(KnockOutSeconds);
    StartRoutine(RepairGuns());
}

Engine::Routine PlayerBehavior::RepairGuns() {
    PlayIfSet(_repairParticale);
    co_await Engine::WaitUntil([this] { return WithinTether(); });
    // The last hit may have left the health far below zero, so the refill starts from 0.
    _health = 0.0f;
    const int step = 25;
    const float delay = 0.08f;
    const float increaseHealth = _maxHealth * 0.08f * 0.5f;
    // The bound is inclusive: with a maximum of 100, 26 steps of 4 reach 104. The extra step keeps
    // float rounding from leaving the health just short of the maximum, which the wait below
    // requires.
    for (int i = 0; i <= step; ++i) {
        co_await Engine::WaitForSeconds(delay);
        _health += increaseHealth;
        _healthBar->ChangeSlider(_health);
    }
    co_await Engine::WaitUntil([this] { return _maxHealth <= _health; });
    _health = _maxHealth;
    SetGunsEnabled(true);
    _canDamaged = true;
    ResetLayer();
    StopIfSet(_repairParticale);
}

}  // namespace Vestrel::Game
