/*
 * Ties controllers to agents in the avoidance solver, using the agent id as index into the
 * controller list. Each update copies transform positions into the solver and steps it;
 * controllers read the velocities afterwards.
 */
#include "engine/navigation/local_avoidance_simulator.h"

#include "engine/navigation/local_avoidance_controller.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

int LocalAvoidanceSimulator::Register(LocalAvoidanceController& controller) {
    const int agent = _avoidance.AddAgent(ToPlane(_plane, controller.GetTransform().Position()));
    const auto slot = static_cast<std::size_t>(agent);
    // Ids may run past the end of the list; new slots start null, which Simulate skips.
    if (_controllers.size() <= slot) _controllers.resize(slot + 1, nullptr);
    _controllers[slot] = &controller;
    return agent;
}

void LocalAvoidanceSimulator::Unregister(int agent) {
    if (!_avoidance.Contains(agent)) return;
    _avoidance.RemoveAgent(agent);
    _controllers[static_cast<std::size_t>(agent)] = nullptr;
}

void LocalAvoidanceSimulator::Simulate(float deltaTime) {
    for (std::size_t slot = 0; slot < _controllers.size(); ++slot) {
        if (_controllers[slot] == nullptr) continue;
        _avoidance.SetPosition(static_cast<int>(slot), ToPlane(_plane, _controllers[slot]->GetTransform().Position()));
    }
    // Stepping comes after the loop so that every agent is weighed against positions from the same
    // frame.
    _avoidance.Step(deltaTime);
}

void LocalAvoidanceSimulator::Update() { Simulate(GetWorld().Time().DeltaTime()); }

void LocalAvoidanceSimulator::OnDisable() {
    for (LocalAvoidanceController* controller : _controllers) {
        if (controller != nullptr) controller->_agent = -1;
    }
    _controllers.clear();
    _avoidance.Clear();
    // A new epoch makes ids handed out earlier recognisably stale.
    ++_epoch;
}

}  // namespace Vestrel::Engine
