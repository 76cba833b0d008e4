// Reciprocal local avoidance for agents moving in a plane (optimal reciprocal
// collision avoidance): each step, every agent takes the velocity nearest its
// preferred one that, shared half and half with each neighbour, keeps the two
// apart for `timeHorizon` seconds, limited to its maximum speed.
//
// Agents are kept in the order they were added (a freed slot is reused by the
// next agent added), and every step visits them in slot order, so a run is the
// same every time. Neighbours are the agents within `neighbourDistance`, the
// nearest `maxNeighbours` of them (ties by slot), found through a grid of the
// agents filed at the start of each step. All agents share `agentRadius`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/navigation/neighbour_grid.h"

namespace Vestrel::Engine {

class ReciprocalAvoidance {
public:
    float agentRadius = 0.5f;
    float neighbourDistance = 5.0f;
    float timeHorizon = 2.0f;
    int maxNeighbours = 10;

    int AddAgent(Vector2 position);
    void RemoveAgent(int agent);
    // Removes every agent; the settings stay.
    void Clear();
    bool Contains(int agent) const;
    int AgentCount() const { return _live; }

    void SetPosition(int agent, Vector2 position);
    Vector2 Position(int agent) const;
    // The agent heads for `target` at `desiredSpeed`, slowing so as not to
    // overshoot it in one step, never faster than `maxSpeed`.
    void SetTarget(int agent, Vector2 target, float desiredSpeed, float maxSpeed);
    Vector2 Target(int agent) const;
    // The velocity chosen by the last step.
    Vector2 Velocity(int agent) const;

    // The agents a step as things stand keeps `agent` clear of: those nearer
    // than `neighbourDistance`, nearest first (ties by slot), at most
    // `maxNeighbours` of them.
    std::vector<int> Neighbours(int agent);
    // The velocity a step of `deltaTime` as things stand would choose for
    // `agent` if it kept clear of `neighbours` (in that order) alone.
    Vector2 VelocityAvoiding(int agent, const std::vector<int>& neighbours, float deltaTime);

    // Chooses every agent's new velocity for a step of `deltaTime` seconds
    // from the positions, targets and velocities as they stand; a step of
    // zero or less changes nothing.
    void Step(float deltaTime);

private:
    struct Agent {
        bool live = false;
        Vector2 position;
        Vector2 target;
        float desiredSpeed = 0.0f;
        float maxSpeed = 0.0f;
        Vector2 velocity;
    };
    struct Line {
        Vector2 point;
        Vector2 direction;
    };

    Agent& At(int agent);
    const Agent& At(int agent) const;
    void FileAgents();
    void FindNeighbours(std::size_t self);
    // The velocity for `self` keeping clear of the agents in `_neighbours`.
    Vector2 ChooseVelocity(std::size_t self, float deltaTime);

    std::vector<Agent> _agents;
    std::vector<Vector2> _chosen;
    NeighbourGrid _grid;
    // Keys of (squared distance, slot), nearest first.
    std::vector<std::uint64_t> _neighbours;
    std::vector<Line> _lines;
    std::vector<Line> _projected;
    int _live = 0;
};

}  // namespace Vestrel::Engine
