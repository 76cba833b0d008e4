/*
 * Turns joystick input into velocity and heading once per physics step while the boat is alive.
 */
#include "gameplay/units/movement.h"

#include "engine/world/world.h"
#include "gameplay/utility/capped_turn.h"

namespace Vestrel::Game {

void Movement::FixedUpdate() {
    if (!_isAlive) {
        _rigidbody->SetIsKinematic(true);
        return;
    }
    const Engine::Vector3 direction{_joystick->Horizontal(), 0.0f, _joystick->Vertical()};
    // Must precede Move, which turns toward DirectionView.
    DirectionView = Rotate(direction);
    Move(direction);
}

Engine::Quaternion Movement::Rotate(Engine::Vector3 direction) {
    // A released stick gives no direction, so the boat keeps its heading.
    if (direction == Engine::Vector3::Zero()) return GetTransform().Rotation();
    return Engine::Quaternion::FromToRotation(Engine::Vector3::Forward(), direction);
}

void Movement::Move(Engine::Vector3 direction) {
    const float dt = GetWorld().Time().DeltaTime();
    _rigidbody->SetVelocity({direction.x * _speed * dt, 0.0f, direction.z * _speed * dt});
    Engine::Transform& transform = GetTransform();
    // At a cap of 10 degrees, a quarter turn takes 9 steps.
    transform.SetRotation(CappedTurn(transform.Rotation(), DirectionView, _rotationSpeed));
}

}  // namespace Vestrel::Game
