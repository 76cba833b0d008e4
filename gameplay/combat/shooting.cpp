/*
 * Drives a turret along two paths that share _target: Update refreshes it, turns the gun and
 * starts or stops the volley, while the Shoot coroutine reads it again at each shot. The handle
 * _shoot links the two, so Update starts no second volley while one is running. The owner's
 * callbacks run in the middle of both paths and may change the gun's state, so FireFrom reads the
 * spawn points and the target after its callback.
 */
#include "gameplay/combat/shooting.h"

#include <utility>

#include "engine/world/world.h"
#include "gameplay/combat/bullet.h"
#include "gameplay/utility/capped_turn.h"
#include "gameplay/utility/optional_refs.h"

namespace Vestrel::Game {

namespace {

using UnitCallback = Action (IUnit::*)();

// Reads the owner's callback and raises it unless it is empty.
void Notify(const Engine::Ref<IUnit>& unit, UnitCallback callback) {
    if (!unit) return;
    Action action = ((*unit).*callback)();
    if (action) action();
}

}  // namespace

void Shooting::Init(IUnit& unit, std::int32_t bulletLayer) {
    _unit = Engine::Ref<IUnit>(unit);
    _bulletLayer = bulletLayer;
}

void Shooting::SetPoints(std::vector<Engine::Ref<Engine::Transform>> transforms,
                         std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems) {
    _spawnPoints = std::move(transforms);
    _shootFX = std::move(particleSystems);
}

void Shooting::RecoilFeedback(Engine::Vector3 direction) {
    if (_shootingFeedback) _shootingFeedback->Recoil(direction);
}

bool Shooting::VolleyRunning() const { return GetWorld().Routines().IsRunning(_shoot); }

void Shooting::Update() {
    if (!_canShoot) return;
    _target = _targetFinder->GetTarget();
    RotateTo();
    if (!HasTarget()) {
        // A volley cut short is not resumed: the next target starts a new one at spawn point 0.
        StopAllRoutines();
        _shoot = {};
        Notify(_unit, &IUnit::OnEndShooting);
        return;
    }
    if (!VolleyRunning()) _shoot = StartRoutine(Shoot());
}

void Shooting::RotateTo() {
    if (HasTarget()) {
        _rotateMask->LookAt(_target->Position(), Engine::Vector3::Up());
    } else {
        // A gun already at rest leaves the mask where it is.
        if (_gun->LocalEulerAngles() == Engine::Vector3::Zero()) return;
        // Only the mask jumps to the rest pose; RotateGun then brings the visible gun back in
        // capped steps.
        _rotateMask->SetLocalEulerAngles(Engine::Vector3::Zero());
    }
    RotateGun();
}

// With _rotationSpeed 10 and a still mask 35 degrees away, the gun arrives in four frames: 10, 10,
// 10 and 5 degrees.
void Shooting::RotateGun() { _gun->SetRotation(CappedTurn(_gun->Rotation(), _rotateMask->Rotation(), _rotationSpeed)); }

Engine::Routine Shooting::Shoot() {
    co_await Engine::WaitUntil([this] { return HasTarget(); });
    // The skins may replace the spawn points between two shots.
    for (std::size_t i = 0; i < _spawnPoints.size(); ++i) {
        FireFrom(i);
        co_await Engine::WaitForSeconds(_shootingDelay);
    }
    // This adds to the wait after the last shot: 4 points with 0.1 s and 1 s end about 1.4 s after
    // the first shot.
    co_await Engine::WaitForSeconds(_delay);
    // Emptied before the owner is told, so the gun already counts as idle while the callback runs.
    _shoot = {};
    Notify(_unit, &IUnit::OnEndShooting);
}

void Shooting::FireFrom(std::size_t spawnIndex) {
    Notify(_unit, &IUnit::OnShooting);
    PlayIfSet(EntryOrUnset(_shootFX, spawnIndex));
    Engine::World& world = GetWorld();
    Engine::GameObject& shot = world.Instantiate(_bulletTemplate);
    // Read after the owner's callback, which may have replaced the spawn points.
    shot.GetTransform().SetPosition(EntryOrUnset(_spawnPoints, spawnIndex)->Position());
    // An empty target cannot be dereferenced below; leaving here also skips the recoil.
    if (!HasTarget()) {
        world.Destroy(shot);
        return;
    }
    const Engine::Vector3 targetPosition = _target->Position();
    if (Bullet* bullet = shot.GetComponent<Bullet>()) {
        // With _damage 12 and 4 spawn points each bullet carries 3. The count is taken at this
        // shot, so a skin change in mid-volley alters the later shares.
        const float share = _damage / static_cast<float>(_spawnPoints.size());
        bullet->Init(Engine::Quaternion::Euler(_gun->LocalEulerAngles()), targetPosition, share, _bulletLayer);
    }
    // Normalized, so the distance to the target does not scale the tilt.
    RecoilFeedback((targetPosition - GetTransform().Position()).Normalized());
}

}  // namespace Vestrel::Game
