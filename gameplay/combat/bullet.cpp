/*
 * Launches a projectile and resolves its hits: Init books the removal at launch, and a collision
 * with a unit books a second one with a shorter delay.
 */
#include "gameplay/combat/bullet.h"

#include "engine/physics/collider.h"
#include "engine/world/world.h"
#include "gameplay/interfaces/i_unit.h"
#include "gameplay/utility/optional_refs.h"

namespace Vestrel::Game {

void Bullet::Init(Engine::Quaternion quaternion, Engine::Vector3 target, float damage, std::int32_t layerSetting) {
    GetGameObject().SetLayer(layerSetting);
    _damage = damage;
    GetTransform().SetRotation(quaternion);
    // With _speed 2 and a target 10 units away the velocity changes by 20 units per second, so the
    // point is reached after 0.5 s.
    _rigidbody->AddForce((target - GetTransform().Position()) * _speed, Engine::ForceMode::VelocityChange);
    ClearObject(_duration);
}

void Bullet::ClearObject(float duration) { GetWorld().Destroy(GetGameObject(), duration); }

void Bullet::OnCollisionEnter(Engine::Collider& other) {
    IUnit* unit = other.GetGameObject().GetComponent<IUnit>();
    // Touching anything else costs nothing and leaves the first booked removal in force.
    if (unit == nullptr) return;
    unit->Damaged(_damage);
    PlayIfSet(_feedbackFX);
    ClearObject(HitLinger);
}

}  // namespace Vestrel::Game
