// The scene's local-avoidance simulator: every frame (its own frame hook) it
// reads where each registered controller's object stands and chooses every
// agent's velocity for the frame's scaled time step from the targets the
// controllers last set. Controllers created before or after it in the scene
// all see the velocities of its latest step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/navigation/movement_plane.h"
#include "engine/navigation/reciprocal_avoidance.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class LocalAvoidanceController;

class LocalAvoidanceSimulator : public Component {
public:
    ReciprocalAvoidance& Avoidance() { return _avoidance; }
    const ReciprocalAvoidance& Avoidance() const { return _avoidance; }
    MovementPlane Plane() const { return _plane; }
    void SetPlane(MovementPlane plane) { _plane = plane; }

    // Registration by controllers; an agent id stays valid while Epoch() is
    // unchanged (it changes when the simulator is disabled).
    int Register(LocalAvoidanceController& controller);
    void Unregister(int agent);
    std::uint64_t Epoch() const { return _epoch; }

    // Positions in, one step of the frame's scaled time.
    void Simulate(float deltaTime);

    void Update() override;
    void OnDisable() override;

private:
    ReciprocalAvoidance _avoidance;
    MovementPlane _plane = MovementPlane::XZ;
    // By agent slot.
    std::vector<LocalAvoidanceController*> _controllers;
    std::uint64_t _epoch = 1;
};

}  // namespace Vestrel::Engine
