/*
 * Keeps a controller's target and speeds and exchanges them for a velocity from the shared
 * simulator. Registration is lazy: Simulator() finds a simulator, obtains an agent id and replays
 * the stored target, and enabling, setting a target and asking for movement all go through it. The
 * movement is only returned; applying it to the transform is left to the caller.
 */
#include "engine/navigation/local_avoidance_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/local_avoidance_simulator.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

LocalAvoidanceSimulator* LocalAvoidanceController::Simulator() {
    if (!IsActiveAndEnabled()) return nullptr;
    LocalAvoidanceSimulator* simulator = _simulator.Get();
    // A cached simulator that is gone or disabled is looked up anew, and the old agent id is
    // dropped because it means nothing to another simulator.
    if (simulator == nullptr || !simulator->IsActiveAndEnabled()) {
        simulator = GetWorld().FindAnyObjectByType<LocalAvoidanceSimulator>();
        if (simulator == nullptr || !simulator->IsActiveAndEnabled()) return nullptr;
        _simulator = Ref<LocalAvoidanceSimulator>(simulator);
        _agent = -1;
    }
    // The epoch check catches ids issued before the simulator was last disabled, since the same
    // number could by now belong to another controller.
    if (_agent < 0 || _epoch != simulator->Epoch() || !simulator->Avoidance().Contains(_agent)) {
        _agent = simulator->Register(*this);
        _epoch = simulator->Epoch();
        if (_hasTarget) {
            simulator->Avoidance().SetTarget(_agent, To2D(_target), _desiredSpeed, _maxSpeed);
        }
    }
    return simulator;
}

MovementPlane LocalAvoidanceController::Plane() const {
    const LocalAvoidanceSimulator* simulator = _simulator.Get();
    return simulator != nullptr ? simulator->Plane() : MovementPlane::XZ;
}

void LocalAvoidanceController::SetTarget(Vector3 target, float desiredSpeed, float maxSpeed) {
    _target = target;
    _maxSpeed = std::isfinite(maxSpeed) ? std::max(0.0f, maxSpeed) : 0.0f;
    // The maximum is settled first because it bounds this clamp: a desired 5 with a maximum of 3
    // is stored as 3.
    _desiredSpeed = std::isfinite(desiredSpeed) ? std::clamp(desiredSpeed, 0.0f, _maxSpeed) : 0.0f;
    _hasTarget = true;
    // The fields are already stored, so a registration made inside this call sends the new target,
    // and one made later can still replay it.
    if (LocalAvoidanceSimulator* simulator = Simulator()) {
        simulator->Avoidance().SetTarget(_agent, To2D(target), _desiredSpeed, _maxSpeed);
    }
}

Vector3 LocalAvoidanceController::CalculateMovementDelta(float deltaTime) {
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime) || !_hasTarget) return Vector3::Zero();
    const Vector2 position = To2D(GetTransform().Position());
    const Vector2 toTarget = To2D(_target) - position;
    Vector2 velocity;
    if (LocalAvoidanceSimulator* simulator = Simulator()) {
        velocity = simulator->Avoidance().Velocity(_agent);
    } else {
        // No simulator: straight for the target.
        const float distance = toTarget.Magnitude();
        if (distance > 0.00001f) velocity = toTarget * (_desiredSpeed / distance);
    }
    Vector2 step = velocity * deltaTime;
    const float reach = toTarget.Magnitude();
    // At speed 4 for 0.5 seconds the step is 2; with the target 1.5 away it is cut to 1.5.
    if (step.Magnitude() > reach) step = Vector2::ClampMagnitude(step, reach);
    return To3D(step, 0.0f);
}

void LocalAvoidanceController::OnEnable() { Simulator(); }

void LocalAvoidanceController::OnDisable() {
    if (LocalAvoidanceSimulator* simulator = _simulator.Get(); simulator != nullptr && _epoch == simulator->Epoch()) {
        simulator->Unregister(_agent);
    }
    _agent = -1;
}

}  // namespace Vestrel::Engine
