// One level piece of the river: its anchors (the back end lands on the
// previous piece's front end), the army spawned into it, its camera post,
// its upgrade-station zone and the zones of its base gates.
//
// The gate zones appear once group 2 of the piece's army is cleared and the
// piece after it exists, whichever comes last: the base sends the barge along
// the piece before the newest one, so it must not open while this piece is
// still the newest.
#pragma once

#include <array>
#include <vector>

#include "engine/world/component.h"
#include "engine/world/game_object.h"
#include "engine/world/object_template.h"
#include "engine/world/ref.h"
#include "engine/world/transform.h"
#include "gameplay/core/action.h"
#include "gameplay/level/red_army.h"
#include "gameplay/stations/interactive_object.h"
#include "gameplay/stations/interactive_triger.h"

namespace Vestrel::Game {

class Heliopter;
class ObjectPool;

class LevelInGame : public Engine::Component {
public:
    // Binds the upgrade zone to the station, instantiates the army layout
    // under the piece, arms it and hands its groups the clear actions.
    void SpawnArmy(const Engine::ObjectTemplate& armyLayout, Engine::Transform& target, ObjectPool& objectPool,
                   InteractiveObject& interactiveObject, const std::array<Action, RedArmy::GroupCount>& actions,
                   Heliopter* helicopter);
    // Shows every gate zone, in order.
    void ActivateGateOpeners();
    // The clear of group 2; the gates show now if the next piece exists.
    void OnLastGroupCleared();
    // The piece after this one has been generated; the gates show now if
    // group 2 is already cleared.
    void OnNextPieceGenerated();
    // A new action that calls OnLastGroupCleared while the piece lives.
    Action LastGroupClearedAction();

    Engine::Transform& GetTopAnchor() const { return *_anchorTop; }
    Engine::Transform& GetBackAnchor() const { return *_anchorBack; }
    const std::vector<Engine::Ref<Engine::Transform>>& GetWaypoints() const { return _redArmy->GetPoints(); }
    Engine::Transform& GetBasePoint() const { return _redArmy->GetBargePoint(); }
    Engine::Transform& GetStartPoint() const;
    // Waypoint `index` counted from the end: 0 is the last one.
    Engine::Transform& GetPoint(int index) const;
    // The last waypoint, then the second-to-last.
    std::array<Engine::Transform*, 2> GetEndPoints() const;
    RedArmy& GetRedArmy() const { return *_redArmy; }
    Engine::Transform& GetCameraPosition() const { return *_cameraPosition; }

    // Set by SpawnArmy.
    Engine::Ref<RedArmy> _redArmy;
    // Scene fields.
    Engine::Ref<Engine::Transform> _anchorTop;
    Engine::Ref<Engine::Transform> _anchorBack;
    Engine::Ref<Engine::Transform> _cameraPosition;
    Engine::Ref<InteractiveTriger> _interactiveTriger;
    // Inactive until the gates open.
    std::vector<Engine::Ref<Engine::GameObject>> _gatesOpeners;
    Engine::Ref<Engine::Transform> _helipad;

    // State of the gate rule.
    bool _lastGroupCleared = false;
    bool _nextPieceExists = false;

private:
    void ActivateGatesWhenDue();
};

// The live nodes of a list of node handles, for the path operations.
std::vector<Engine::Transform*> LiveNodes(const std::vector<Engine::Ref<Engine::Transform>>& nodes);

}  // namespace Vestrel::Game
