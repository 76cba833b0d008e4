// An agent's local-avoidance controller: takes the point to head for with a
// desired and a maximum speed, and gives the movement for a time step that the
// scene's simulator chose to keep clear of the other agents. It registers with
// the first simulator of the scene while enabled; without one it heads
// straight for its target.
#pragma once

#include <cstdint>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/navigation/movement_plane.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Engine {

class LocalAvoidanceSimulator;

class LocalAvoidanceController : public Component {
public:
    void SetTarget(Vector3 target, float desiredSpeed, float maxSpeed);
    Vector3 Target() const { return _target; }
    float DesiredSpeed() const { return _desiredSpeed; }
    float MaxSpeed() const { return _maxSpeed; }

    // How far to move in `deltaTime` seconds: the simulator's velocity over
    // the time step, no further than the target, in the movement plane (no
    // change of elevation). Zero for a time step of zero or less.
    Vector3 CalculateMovementDelta(float deltaTime);

    MovementPlane Plane() const;
    Vector2 To2D(Vector3 point) const { return ToPlane(Plane(), point); }
    Vector3 To3D(Vector2 point, float elevation) const { return FromPlane(Plane(), point, elevation); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LocalAvoidanceSimulator;

    // The simulator's agent of this controller, registering when needed.
    LocalAvoidanceSimulator* Simulator();

    Ref<LocalAvoidanceSimulator> _simulator;
    std::uint64_t _epoch = 0;
    int _agent = -1;
    Vector3 _target;
    float _desiredSpeed = 0.0f;
    float _maxSpeed = 0.0f;
    bool _hasTarget = false;
};

}  // namespace Vestrel::Engine
