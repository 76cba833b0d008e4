// The projectile a gun spawns: launched by a velocity change toward the
// target point, removed after its lifetime, and on touching a unit it deals
// its damage, plays its hit effect and is removed 0.1 s later.
//
// Which side a bullet can hit is decided by the layer its gun gives it and
// the physics layer matrix. The unit is looked up on the other collider's own
// object only, so a unit's hit collider sits on the object carrying its IUnit.
#pragma once

#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class Bullet : public Engine::Component {
public:
    // Seconds a bullet stays after its first hit on a unit.
    static constexpr float HitLinger = 0.1f;

    // Puts the bullet on `layerSetting`, turns it to `quaternion` and sends it
    // toward `target`: the velocity changes by (target - position) x _speed,
    // so it passes the target point 1 / _speed seconds later however far it is.
    void Init(Engine::Quaternion quaternion, Engine::Vector3 target, float damage, std::int32_t layerSetting);
    // Removes the bullet's object after `duration` seconds; the earliest of
    // several requests wins.
    void ClearObject(float duration);

    void OnCollisionEnter(Engine::Collider& other) override;

    // Scene fields.
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    float _speed = 1.0f;
    // Lifetime in seconds from launch.
    float _duration = 3.0f;
    Engine::Ref<Engine::ParticleSystem> _feedbackFX;
    // Set at launch.
    float _damage = 0.0f;
};

}  // namespace Vestrel::Game
