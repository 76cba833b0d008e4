// The waypoint list of one river path (the barge's or the road's), from which
// the path component on the same object is rebuilt on demand: an open,
// three-dimensional Bezier path through the nodes' world positions in list
// order, with its normals turned 90 degrees so the path's frames stand upright.
#pragma once

#include <span>
#include <vector>

#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "engine/world/transform.h"

namespace Vestrel::Game {

class GeneratePathExample : public Engine::Component {
public:
    // Appends the nodes in order, then rebuilds the path.
    void GeneratePath(std::span<Engine::Transform* const> waypoints);
    // Rebuilds the path from the list; an empty list changes nothing. Nodes
    // destroyed since they were added are passed over.
    void GeneratePath();
    // Appends one node without rebuilding.
    void AddPoint(Engine::Transform& waypoint);
    // Removes the first occurrence of each given node; no rebuild.
    void RemoveWaypoints(std::span<Engine::Transform* const> waypoints);
    // Removes the node if listed, then rebuilds (also when nothing was removed).
    void RemoveWaypoints(Engine::Transform& waypoint);
    // Empties the list; no rebuild.
    void ClearWaypoints();

    // In path order; scene data, normally empty at the start.
    std::vector<Engine::Ref<Engine::Transform>> _waypoints;

private:
    void Remove(const Engine::Transform* waypoint);
};

}  // namespace Vestrel::Game
