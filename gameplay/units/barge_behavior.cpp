/*
 * Carries the barge from start to destruction by switching flags on its path follower and its gun.
 * CanMove is raised by Play and Activate and cleared by Stop and Death, while isShooting is set
 * separately by the actions built for the gun. Init has to come first, because hits are refused
 * until it raises _canDamaged. A hit lowers the health, refreshes the bar and the gold display,
 * and at zero or below starts the death routine, which closes the barge to further hits before its
 * first wait.
 */
#include "gameplay/units/barge_behavior.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/render/camera.h"
#include "engine/world/world.h"
#include "gameplay/camera/main_camera.h"
#include "gameplay/core/level_events.h"
#include "gameplay/screens/viewport.h"
#include "gameplay/utility/optional_refs.h"

namespace Vestrel::Game {

namespace {

// Toward zero to a 32-bit int; values beyond the int range saturate and NaN
// gives 0 (a plain conversion of those would be undefined).
std::int32_t TruncateSaturated(float value) {
    if (std::isnan(value)) return 0;
    // The limit is 2^31 because a float cannot hold 2^31 - 1 exactly. Below, -2^31 itself is a
    // valid int, so that test is strict.
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

void SetActiveIfSet(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Gold group k shown and funnel k hidden, or the other way round.
void ShowGold(const BargeBehavior& barge, std::size_t index, bool gold) {
    SetActiveIfSet(barge._goldGroups[index], gold);
    SetActiveIfSet(EntryOrUnset(barge._funnels, index), !gold);
}

}  // namespace

void BargeBehavior::Init(Engine::Ref<Enviroment> enviroment) {
    _enviroment = enviroment;
    _isAlive = true;
    _shooting->Init(*this, _bulletLayer);
    _shooting->SetShootingEnabled(true);
    _health = _maxHealth;
    _healthBar->Init(_maxHealth);
    _canDamaged = true;
    _ugrader->SetActive(false);
}

void BargeBehavior::Activate() {
    ResumeOnPath();
    GetWorld().Tweens().Scale(*_radius, 2.4f, 1.0f);
    _ugrader->SetActive(true);
}

void BargeBehavior::Play() { ResumeOnPath(); }

void BargeBehavior::Stop() { _pathFollower->CanMove = false; }

void BargeBehavior::ResumeOnPath() {
    if (!_isAlive) return;
    _pathFollower->CanMove = true;
}

Action BargeBehavior::ShootingFlagSetter(bool shooting) {
    // The action captures a copy of the follower reference, not the barge, and tests it at each
    // call.
    return Action([follower = _pathFollower, shooting] {
        if (follower) follower->isShooting = shooting;
    });
}

Action BargeBehavior::OnShooting() { return ShootingFlagSetter(true); }

Action BargeBehavior::OnEndShooting() { return ShootingFlagSetter(false); }

void BargeBehavior::OnSpeedUpgrade(float value) {
    _speed += value;
    _pathFollower->speed = _speed;
}

void BargeBehavior::OnDamageUpgrade(float value) { _shooting->SetDamage(value); }

void BargeBehavior::Repair() {
    // With a maximum of 100, a health of 40 becomes 60 and 95 becomes 115. The gold returns in
    // full even at 60, and the next hit works out the display afresh.
    _health += _maxHealth * RepairShare;
    _healthBar->ChangeSlider(_health);
    RepairGold();
}

void BargeBehavior::RepairGold() {
    for (std::size_t k = 0; k < _goldGroups.size(); ++k) ShowGold(*this, k, true);
}

void BargeBehavior::Damaged(float damage) {
    if (!_canDamaged) return;
    if (_damageFeedback) _damageFeedback->PlayDamage();
    // Armour divides the hit: 10 damage against an armour of 2 costs 5 health.
    _health -= damage / _armor;
    _healthBar->ChangeSlider(_health);
    DamageFeedback();
    if (_health <= 0.0f && _isAlive) StartRoutine(Death());
}

void BargeBehavior::Die() { StartRoutine(Death()); }

void BargeBehavior::DamageFeedback() {
    // A killing hit leaves the gold as it was.
    if (_health <= 0.0f) return;
    if (_health / _maxHealth > GoldDisplayThreshold) return;
    const std::int32_t health = TruncateSaturated(_health);
    const std::int32_t maxHealth = TruncateSaturated(_maxHealth);
    // A health between 0 and 1 truncates to 0 and would divide by zero below.
    if (health == 0) return;
    // health >= 1 here, so the quotient is defined.
    const std::int64_t lastHidden = static_cast<std::int64_t>(maxHealth / health) - 1;
    for (std::size_t k = 0; k < _goldGroups.size(); ++k) {
        if (static_cast<std::int64_t>(k) <= lastHidden) ShowGold(*this, k, false);
    }
}

void BargeBehavior::MoveMainCameraToPost(Engine::World& world) const {
    // A scene without a follow camera on its main camera, or a barge without
    // a post, leaves the camera where it is.
    Engine::Camera* camera = Engine::Camera::Main(world);
    MainCamera* follow = camera != nullptr ? camera->GetComponent<MainCamera>() : nullptr;
    if (follow != nullptr && _cameraPosition) follow->MoveToCameraPosiion(*_cameraPosition, DeathCameraSeconds);
}

Engine::Routine BargeBehavior::Death() {
    Engine::World& world = GetWorld();
    _canDamaged = false;
    _isAlive = false;
    GetGameObject().SetLayer(0);
    _pathFollower->CanMove = false;
    _shooting->SetShootingEnabled(false);
    MoveMainCameraToPost(world);
    co_await Engine::WaitForSeconds(DeathOpening);
    // The list is indexed afresh after each wait, so no iterator is held while the routine is
    // suspended.
    for (std::size_t i = 0; i < _deathParticales.size(); ++i) {
        co_await Engine::WaitForSeconds(DeathEffectInterval);
        PlayIfSet(EntryOrUnset(_deathParticales, i));
    }
    co_await Engine::WaitForSeconds(DeathClosing);
    // The viewport is looked up after the waits; if it is gone, the loss is still reported.
    if (Viewport* viewport = _viewport.Get()) viewport->CreateLosePopUp();
    TrackLevelEvent(world, EventType::loseLevel, world.Settings().GetInt("Level", 0));
    world.Time().SetTimeScale(0.0f);
}

}  // namespace Vestrel::Game
