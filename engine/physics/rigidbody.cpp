/*
 * Turns forces and gravity into motion: AddForce changes the velocity at once or adds to a pending
 * acceleration, which the next Integrate spends before it moves the transform.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/world/transform.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

void Rigidbody::Awake() { PhysicsWorld::Of(GetWorld()); }

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Set before the notice below, so that whatever it triggers reads the new value.
    _isKinematic = kinematic;
    // The colliders it carries read it.
    if (!IsActiveAndEnabled()) return;
    if (auto* physics = dynamic_cast<PhysicsWorld*>(GetWorld().Physics())) physics->OnBodyChanged(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: _pendingAcceleration += force / _mass; break;
        case ForceMode::Acceleration: _pendingAcceleration += force; break;
        case ForceMode::Impulse: _velocity += force / _mass; break;
        case ForceMode::VelocityChange: _velocity += force; break;
    }
}

Vector3 Rigidbody::Integrate(float deltaSeconds, Vector3 gravity) {
    const Vector3 acceleration = _pendingAcceleration;
    // Emptied ahead of the kinematic return, so forces added while kinematic are dropped, not
    // saved up for when the body turns dynamic.
    _pendingAcceleration = Vector3::Zero();
    if (_isKinematic) return Vector3::Zero();
    _velocity += acceleration * deltaSeconds;
    if (_useGravity) _velocity += gravity * deltaSeconds;
    // The floor at 0 keeps strong drag from reversing the velocity: drag 60 over 0.02 s would
    // scale it by -0.2.
    if (_drag > 0.0f) _velocity *= std::max(0.0f, 1.0f - _drag * deltaSeconds);
    const Vector3 motion = _velocity * deltaSeconds;
    if (motion.SqrMagnitude() > 0.0f) {
        Transform& transform = GetTransform();
        transform.SetPosition(transform.Position() + motion);
    }
    return motion;
}

}  // namespace Vestrel::Engine
