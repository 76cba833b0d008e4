#include "engine/navigation/reciprocal_avoidance.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Vestrel::Engine {

namespace {

constexpr float Epsilon = 0.00001f;

float Det(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// A neighbour as one number that orders as the pair (squared distance, slot):
// the distance's bits above the slot's. A squared distance within the reach
// is a number, never negative nor -0, and such floats order as their bit
// patterns do; slots are ints, so they fit below.
std::uint64_t NeighbourKey(float squared, std::size_t slot) {
    return std::uint64_t{std::bit_cast<std::uint32_t>(squared)} << 32 | static_cast<std::uint32_t>(slot);
}

std::size_t NeighbourSlot(std::uint64_t key) { return static_cast<std::size_t>(key & 0xFFFFFFFFu); }

// The velocity on line `index` nearest `preferred` (or furthest along it when
// `directionOnly`) inside the circle of `radius` and the half-planes of the
// lines before it; false when there is none.
template <typename LineT>
bool SolveOnLine(const std::vector<LineT>& lines, std::size_t index, float radius, Vector2 preferred,
                 bool directionOnly, Vector2& result) {
    const LineT& line = lines[index];
    const float along = Vector2::Dot(line.point, line.direction);
    const float discriminant = along * along + radius * radius - line.point.SqrMagnitude();
    if (discriminant < 0.0f) return false;
    const float root = std::sqrt(discriminant);
    float left = -along - root;
    float right = -along + root;
    for (std::size_t i = 0; i < index; ++i) {
        const float denominator = Det(line.direction, lines[i].direction);
        const float numerator = Det(lines[i].direction, line.point - lines[i].point);
        if (std::abs(denominator) <= Epsilon) {
            if (numerator < 0.0f) return false;
            continue;
        }
        const float t = numerator / denominator;
        if (denominator >= 0.0f) {
            right = std::min(right, t);
        } else {
            left = std::max(left, t);
        }
        if (left > right) return false;
    }
    if (directionOnly) {
        result = line.point + line.direction * (Vector2::Dot(preferred, line.direction) > 0.0f ? right : left);
    } else {
        const float t = std::clamp(Vector2::Dot(line.direction, preferred - line.point), left, right);
        result = line.point + line.direction * t;
    }
    return true;
}

// Returns the number of lines satisfied; fewer than all means the constraints
// have no common solution and `result` holds the best up to the failing one.
template <typename LineT>
std::size_t SolvePlane(const std::vector<LineT>& lines, float radius, Vector2 preferred, bool directionOnly,
                       Vector2& result) {
    if (directionOnly) {
        result = preferred * radius;
    } else if (preferred.SqrMagnitude() > radius * radius) {
        result = preferred.Normalized() * radius;
    } else {
        result = preferred;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Det(lines[i].direction, lines[i].point - result) > 0.0f) {
            const Vector2 before = result;
            if (!SolveOnLine(lines, i, radius, preferred, directionOnly, result)) {
                result = before;
                return i;
            }
        }
    }
    return lines.size();
}

}  // namespace

int ReciprocalAvoidance::AddAgent(Vector2 position) {
    Agent agent;
    agent.live = true;
    agent.position = position;
    agent.target = position;
    ++_live;
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        if (!_agents[i].live) {
            _agents[i] = agent;
            return static_cast<int>(i);
        }
    }
    _agents.push_back(agent);
    return static_cast<int>(_agents.size() - 1);
}

void ReciprocalAvoidance::RemoveAgent(int agent) {
    if (!Contains(agent)) return;
    _agents[static_cast<std::size_t>(agent)].live = false;
    --_live;
}

void ReciprocalAvoidance::Clear() {
    _agents.clear();
    _live = 0;
}

bool ReciprocalAvoidance::Contains(int agent) const {
    return agent >= 0 && static_cast<std::size_t>(agent) < _agents.size() && _agents[static_cast<std::size_t>(agent)].live;
}

ReciprocalAvoidance::Agent& ReciprocalAvoidance::At(int agent) {
    if (!Contains(agent)) throw std::out_of_range("no such avoidance agent");
    return _agents[static_cast<std::size_t>(agent)];
}

const ReciprocalAvoidance::Agent& ReciprocalAvoidance::At(int agent) const {
    if (!Contains(agent)) throw std::out_of_range("no such avoidance agent");
    return _agents[static_cast<std::size_t>(agent)];
}

void ReciprocalAvoidance::SetPosition(int agent, Vector2 position) { At(agent).position = position; }
Vector2 ReciprocalAvoidance::Position(int agent) const { return At(agent).position; }
Vector2 ReciprocalAvoidance::Target(int agent) const { return At(agent).target; }
Vector2 ReciprocalAvoidance::Velocity(int agent) const { return At(agent).velocity; }

void ReciprocalAvoidance::SetTarget(int agent, Vector2 target, float desiredSpeed, float maxSpeed) {
    Agent& a = At(agent);
    a.target = target;
    a.maxSpeed = std::isfinite(maxSpeed) ? std::max(0.0f, maxSpeed) : 0.0f;
    a.desiredSpeed = std::isfinite(desiredSpeed) ? std::clamp(desiredSpeed, 0.0f, a.maxSpeed) : 0.0f;
}

void ReciprocalAvoidance::Step(float deltaTime) {
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return;
    FileAgents();
    _chosen.assign(_agents.size(), Vector2{});
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        if (!_agents[i].live) continue;
        FindNeighbours(i);
        _chosen[i] = ChooseVelocity(i, deltaTime);
    }
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        if (_agents[i].live) _agents[i].velocity = _chosen[i];
    }
}

void ReciprocalAvoidance::FileAgents() {
    _grid.Clear();
    const float reachSquared = neighbourDistance * neighbourDistance;
    // Without a neighbour to keep or a reach to find one in, nobody has any.
    if (maxNeighbours > 0 && reachSquared > 0.0f) {
        for (std::size_t i = 0; i < _agents.size(); ++i) {
            if (_agents[i].live) _grid.Add(i, _agents[i].position);
        }
    }
    _grid.Build(neighbourDistance);
}

void ReciprocalAvoidance::FindNeighbours(std::size_t self) {
    _neighbours.clear();
    if (maxNeighbours <= 0) return;
    const float reachSquared = neighbourDistance * neighbourDistance;
    const Vector2 position = _agents[self].position;
    // The keys are all distinct, so the nearest ones sorted come out the same
    // whatever order the grid visits the agents in. Whenever twice as many as
    // are kept have gathered, only the nearest `maxNeighbours` stay, and from
    // then on only keys below the furthest of them can be among the nearest.
    const auto kept = static_cast<std::size_t>(maxNeighbours);
    auto keepNearest = [&] {
        const auto last = _neighbours.begin() + static_cast<std::ptrdiff_t>(kept - 1);
        std::nth_element(_neighbours.begin(), last, _neighbours.end());
        _neighbours.resize(kept);
        return _neighbours.back();
    };
    std::uint64_t bound = std::numeric_limits<std::uint64_t>::max();
    _grid.ForEachNear(position, [&](const NeighbourGrid::Point& other) {
        const float squared = (other.position - position).SqrMagnitude();
        if (!(squared < reachSquared) || other.id == self) return;
        const std::uint64_t key = NeighbourKey(squared, other.id);
        if (key >= bound) return;
        _neighbours.push_back(key);
        if (_neighbours.size() == 2 * kept) bound = keepNearest();
    });
    if (_neighbours.size() > kept) keepNearest();
    std::sort(_neighbours.begin(), _neighbours.end());
}

std::vector<int> ReciprocalAvoidance::Neighbours(int agent) {
    At(agent);  // throws for an agent that is not there
    const auto self = static_cast<std::size_t>(agent);
    FileAgents();
    FindNeighbours(self);
    std::vector<int> neighbours;
    for (std::uint64_t key : _neighbours) neighbours.push_back(static_cast<int>(NeighbourSlot(key)));
    return neighbours;
}

Vector2 ReciprocalAvoidance::VelocityAvoiding(int agent, const std::vector<int>& neighbours, float deltaTime) {
    At(agent);  // throws for an agent that is not there
    const auto self = static_cast<std::size_t>(agent);
    _neighbours.clear();
    for (int other : neighbours) {
        const Vector2 offset = At(other).position - _agents[self].position;
        _neighbours.push_back(NeighbourKey(offset.SqrMagnitude(), static_cast<std::size_t>(other)));
    }
    return ChooseVelocity(self, deltaTime);
}

Vector2 ReciprocalAvoidance::ChooseVelocity(std::size_t self, float deltaTime) {
    const Agent& agent = _agents[self];
    Vector2 preferred{};
    const Vector2 toTarget = agent.target - agent.position;
    const float distance = toTarget.Magnitude();
    if (distance > Epsilon) {
        preferred = toTarget * (std::min(agent.desiredSpeed, distance / deltaTime) / distance);
    }

    _lines.clear();
    const float horizon = timeHorizon > Epsilon ? timeHorizon : Epsilon;
    const float combinedRadius = 2.0f * std::max(0.0f, agentRadius);
    const float combinedSquared = combinedRadius * combinedRadius;
    for (std::uint64_t key : _neighbours) {
        const std::size_t other = NeighbourSlot(key);
        const Agent& neighbour = _agents[other];
        const Vector2 relativePosition = neighbour.position - agent.position;
        const Vector2 relativeVelocity = agent.velocity - neighbour.velocity;
        const float distanceSquared = relativePosition.SqrMagnitude();
        Line line;
        Vector2 u;
        if (distanceSquared > combinedSquared) {
            // Apart: the forbidden velocities form a cone truncated at the
            // time horizon; push out to its nearest edge.
            const Vector2 w = relativeVelocity - relativePosition / horizon;
            const float wSquared = w.SqrMagnitude();
            const float dot = Vector2::Dot(w, relativePosition);
            if (dot < 0.0f && dot * dot > combinedSquared * wSquared) {
                const float wLength = std::sqrt(wSquared);
                const Vector2 unitW = w / wLength;
                line.direction = {unitW.y, -unitW.x};
                u = unitW * (combinedRadius / horizon - wLength);
            } else {
                const float leg = std::sqrt(distanceSquared - combinedSquared);
                if (Det(relativePosition, w) > 0.0f) {
                    line.direction = Vector2{relativePosition.x * leg - relativePosition.y * combinedRadius,
                                             relativePosition.x * combinedRadius + relativePosition.y * leg} /
                                     distanceSquared;
                } else {
                    line.direction = -Vector2{relativePosition.x * leg + relativePosition.y * combinedRadius,
                                              -relativePosition.x * combinedRadius + relativePosition.y * leg} /
                                     distanceSquared;
                }
                u = line.direction * Vector2::Dot(relativeVelocity, line.direction) - relativeVelocity;
            }
        } else {
            // Already overlapping: separate within this step.
            const Vector2 w = relativeVelocity - relativePosition / deltaTime;
            const float wLength = w.Magnitude();
            // Two agents in one place with one velocity part along x, the
            // earlier slot to +x.
            const Vector2 unitW = wLength > Epsilon ? w / wLength : Vector2{self < other ? 1.0f : -1.0f, 0.0f};
            line.direction = {unitW.y, -unitW.x};
            u = unitW * (combinedRadius / deltaTime - wLength);
        }
        line.point = agent.velocity + u * 0.5f;
        _lines.push_back(line);
    }

    Vector2 result;
    const std::size_t satisfied = SolvePlane(_lines, agent.maxSpeed, preferred, false, result);
    if (satisfied < _lines.size()) {
        // No velocity meets every constraint: take the one that violates the
        // worst of them least.
        float worst = 0.0f;
        for (std::size_t i = satisfied; i < _lines.size(); ++i) {
            if (Det(_lines[i].direction, _lines[i].point - result) <= worst) continue;
            _projected.clear();
            for (std::size_t j = 0; j < i; ++j) {
                Line projected;
                const float determinant = Det(_lines[i].direction, _lines[j].direction);
                if (std::abs(determinant) <= Epsilon) {
                    if (Vector2::Dot(_lines[i].direction, _lines[j].direction) > 0.0f) continue;
                    projected.point = (_lines[i].point + _lines[j].point) * 0.5f;
                } else {
                    projected.point = _lines[i].point +
                                      _lines[i].direction *
                                          (Det(_lines[j].direction, _lines[i].point - _lines[j].point) / determinant);
                }
                projected.direction = (_lines[j].direction - _lines[i].direction).Normalized();
                _projected.push_back(projected);
            }
            const Vector2 before = result;
            if (SolvePlane(_projected, agent.maxSpeed, Vector2{-_lines[i].direction.y, _lines[i].direction.x}, true,
                           result) < _projected.size()) {
                result = before;
            }
            worst = Det(_lines[i].direction, _lines[i].point - result);
        }
    }
    if (!std::isfinite(result.x) || !std::isfinite(result.y)) result = Vector2{};
    return result;
}

}  // namespace Vestrel::Engine
