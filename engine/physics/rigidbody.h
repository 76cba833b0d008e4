// A rigid body: gives its object a velocity that the physics steps integrate
// (unless it is kinematic), and makes the colliders on its object and below
// it one moving body.
//
// Each physics step, for a non-kinematic body: forces added since the last
// step act over the step, gravity is added when `UseGravity` is on (off by
// default), drag scales the velocity by max(0, 1 - drag x step), and the
// object moves by velocity x step. A kinematic body keeps its velocity as
// data but does not move by it. Mass only divides forces and impulses.
#pragma once

#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class PhysicsWorld;

enum class ForceMode {
    // Acts over the next physics step, divided by the mass.
    Force,
    // Acts over the next physics step, whatever the mass.
    Acceleration,
    // Changes the velocity at once, divided by the mass.
    Impulse,
    // Changes the velocity at once, whatever the mass.
    VelocityChange,
};

// Final, so that a collider finds its body by the exact type of each
// component, without the cost of a cast through the class hierarchy.
class Rigidbody final : public Component {
public:
    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity) { _velocity = velocity; }
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    float Drag() const { return _drag; }
    // Negative drag counts as none.
    void SetDrag(float drag) { _drag = drag > 0.0f ? drag : 0.0f; }
    float Mass() const { return _mass; }
    // A mass of zero or less, or not a number, is kept at 1.
    void SetMass(float mass) { _mass = mass > 0.0f ? mass : 1.0f; }

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    // Installs the world's physics if it has none yet.
    void Awake() override;

    // One physics step of `deltaSeconds` under `gravity`; returns how far the
    // object moved. Driven by the physics world.
    Vector3 Integrate(float deltaSeconds, Vector3 gravity);

private:
    friend class PhysicsWorld;
    // What the physics world keeps of the body, on the body, so that a step
    // reads it without a look-up: the body's serial in that world, and how
    // far the body moved in the world's step numbered `motionStep`.
    struct PhysicsRecord {
        const PhysicsWorld* world = nullptr;
        std::uint64_t serial = 0;
        std::int64_t motionStep = -1;
        Vector3 motion;
    };

    PhysicsRecord _physicsRecord;
    Vector3 _velocity;
    // Acceleration to apply over the next step.
    Vector3 _pendingAcceleration;
    float _drag = 0.0f;
    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = false;
};

}  // namespace Vestrel::Engine
