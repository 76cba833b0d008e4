// A gun turret. Every frame it takes its target finder's target, points an
// invisible aim mask straight at it and turns the visible gun toward the mask
// by a capped angle; while it has a target it fires volleys: one bullet from
// each spawn point, _shootingDelay apart, the gun's damage split over the
// spawn points, each shot with a recoil tilt, then _delay before the volley
// ends. The owning unit hears OnShooting at each shot and OnEndShooting at the
// end of each volley and in every frame without a target.
//
// Timing: the volley's first wait (for a target) is first tested in the frame
// after the volley starts, so the first shot comes one frame after the gun
// sees a target. Frame hooks run in creation order: a unit's TargetFinder is
// created before its Shooting so the gun reads this frame's target.
//
// While _canShoot is false the gun neither aims nor starts volleys, but a
// volley already running goes on; if its target is destroyed meanwhile, its
// remaining shots make their bullet objects and destroy them at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"
#include "engine/routines/routine.h"
#include "engine/world/component.h"
#include "engine/world/object_template.h"
#include "engine/world/ref.h"
#include "gameplay/combat/shooting_feedback.h"
#include "gameplay/combat/target_finder.h"
#include "gameplay/interfaces/i_unit.h"

namespace Vestrel::Game {

class Shooting : public Engine::Component {
public:
    // Arms the gun for its owner: the unit it reports to and its bullets' layer.
    void Init(IUnit& unit, std::int32_t bulletLayer);
    void SetShootingEnabled(bool value) { _canShoot = value; }
    // Adds `damage` to the volley damage.
    void SetDamage(float damage) { _damage += damage; }
    // The spawn points and muzzle effects of the gun's current skin.
    void SetPoints(std::vector<Engine::Ref<Engine::Transform>> transforms,
                   std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems);
    void RecoilFeedback(Engine::Vector3 direction);

    void Update() override;

    // Scene fields.
    // Total damage of one volley.
    float _damage = 0.0f;
    // Largest turn of the gun per frame, in degrees.
    float _rotationSpeed = 10.0f;
    // Seconds between the shots of one volley.
    float _shootingDelay = 0.1f;
    Engine::Ref<Engine::Transform> _gun;
    Engine::Ref<Engine::Transform> _rotateMask;
    std::vector<Engine::Ref<Engine::Transform>> _spawnPoints;
    Engine::ObjectTemplate _bulletTemplate;
    // Seconds after the last shot before the volley ends.
    float _delay = 1.0f;
    Engine::Ref<TargetFinder> _targetFinder;
    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<ShootingFeedback> _shootingFeedback;
    // Set by the owner.
    Engine::Ref<IUnit> _unit;
    Engine::RoutineHandle _shoot;
    std::int32_t _bulletLayer = 0;
    bool _canShoot = false;
    // Index for index with _spawnPoints; an entry may be unset or missing.
    std::vector<Engine::Ref<Engine::ParticleSystem>> _shootFX;

private:
    void RotateTo();
    void RotateGun();
    Engine::Routine Shoot();
    void FireFrom(std::size_t spawnIndex);
    // Whether the volley of _shoot is still running: the handle of a volley
    // that ended without reaching its end (stopped with its object) reads as none.
    bool VolleyRunning() const;
    bool HasTarget() const { return !_target.IsEmpty(); }
};

}  // namespace Vestrel::Game
