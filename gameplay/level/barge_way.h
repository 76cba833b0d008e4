// The barge's way through one army layout: its waypoints in travel order and
// the base point inside the piece's base.
#pragma once

#include <vector>

#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "engine/world/transform.h"

namespace Vestrel::Game {

class BargeWay : public Engine::Component {
public:
    const std::vector<Engine::Ref<Engine::Transform>>& GetWayPoints() const { return _waypoints; }
    Engine::Transform& GetEndPoint() const { return *_basePoint; }
    Engine::Transform& GetBasePoint() const { return *_basePoint; }

    // Scene fields: at least two waypoints.
    std::vector<Engine::Ref<Engine::Transform>> _waypoints;
    Engine::Ref<Engine::Transform> _basePoint;
};

}  // namespace Vestrel::Game
