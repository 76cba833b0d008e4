// The army of one level piece: three enemy groups (group 0, 1 and 2 by their
// index), the barge's way through the piece and, in some layouts, a
// helicopter station.
#pragma once

#include <array>
#include <vector>

#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "engine/world/transform.h"
#include "gameplay/core/action.h"
#include "gameplay/enemies/enemy_group.h"
#include "gameplay/level/barge_way.h"
#include "gameplay/stations/helicopter_station.h"
#include "gameplay/stations/heliopter.h"

namespace Vestrel::Game {

class ObjectPool;

class RedArmy : public Engine::Component {
public:
    static constexpr std::size_t GroupCount = 3;

    // Arms every group for `target` in order, then hands the station (if the
    // layout has one) the helipad and the helicopter (when there is one).
    void Init(Engine::Transform& target, ObjectPool& objectPool, Engine::Transform& helipad, Heliopter* helicopter);
    // Action i joins the clear of group i; a layout with fewer groups skips the missing ones.
    void AddListener(const std::array<Action, GroupCount>& actions);
    std::array<Engine::Transform*, GroupCount> GetGroupTransforms() const;
    const std::vector<Engine::Ref<Engine::Transform>>& GetPoints() const { return _bargeWay->GetWayPoints(); }
    Engine::Transform& GetBargePoint() const { return _bargeWay->GetBasePoint(); }

    // Scene fields.
    std::vector<Engine::Ref<EnemyGroup>> _enemyGroups;
    Engine::Ref<BargeWay> _bargeWay;
    Engine::Ref<HelicopterStation> _helicopterStation;
};

}  // namespace Vestrel::Game
