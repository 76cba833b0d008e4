// The player boat's mover: every physics step it reads the on-screen
// joystick, sets the body's velocity to axis x _speed x dt (overwritten each
// step, so the boat stops as soon as the stick is released) and turns the
// boat toward the stick's direction by at most _rotationSpeed degrees.
//
// Note the dt: a physics step moves the boat by axis x _speed x dt^2, so a
// _speed of 500 is 10 units per second at 50 steps per second.
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/joystick.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/interfaces/i_camera_target.h"
#include "gameplay/interfaces/i_movement.h"
#include "gameplay/interfaces/i_target.h"

namespace Vestrel::Game {

class Movement : public Engine::Component, public ICameraTarget, public IMovement, public ITarget {
public:
    // ICameraTarget
    bool IsAlive() const override { return _isAlive; }
    Engine::Transform& GetTransform() const override { return Component::GetTransform(); }

    // IMovement
    bool CanMove() const override { return _isAlive; }
    Engine::Rigidbody& GetRigidbody() override { return *_rigidbody; }
    // Velocity (direction.x, 0, direction.z) x _speed x dt, then a capped turn toward DirectionView.
    void Move(Engine::Vector3 direction) override;
    void StopMove() override { _rigidbody->SetVelocity(Engine::Vector3::Zero()); }
    // The rotation turning forward (0, 0, 1) onto the direction; the present
    // rotation for a zero direction.
    Engine::Quaternion Rotate(Engine::Vector3 direction) override;

    Engine::Vector3 GetVelocity() const { return _rigidbody->Velocity(); }
    // _speed becomes (value + 1) x _speed: successive upgrades compound.
    void UpgrateSpeed(float value) { _speed = (value + 1.0f) * _speed; }
    float GetSpeed() const { return _speed; }

    void FixedUpdate() override;

    // Scene fields.
    float _speed = 500.0f;
    Engine::Ref<Engine::Joystick> _joystick;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    // Largest turn per physics step, in degrees.
    float _rotationSpeed = 10.0f;
    bool _isAlive = true;
    // The heading the boat turns toward, written every physics step.
    Engine::Quaternion DirectionView;
};

}  // namespace Vestrel::Game
