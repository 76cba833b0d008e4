/*
 * Holds the builders for the river piece and the armies of the default scene. PieceTemplate and
 * ArmyLayouts return ObjectTemplates whose lambdas fill a given root with children and components,
 * and store handles to them in the root's main component. The lambdas keep their own copy of the
 * tunables, so a template can outlive the reference it was made from. A station is created before
 * the zone bound to it, since the zone is given a reference to it.
 */
#include "app/scene/level_templates.h"

#include <array>
#include <string>

#include "app/scene/enemy_builder.h"
#include "app/scene/layers.h"
#include "app/scene/scene_kit.h"
#include "app/scene/scene_names.h"
#include "engine/physics/collider.h"
#include "gameplay/level/barge_way.h"
#include "gameplay/level/base.h"
#include "gameplay/level/level_in_game.h"
#include "gameplay/level/red_army.h"
#include "gameplay/stations/helicopter_station.h"
#include "gameplay/stations/interactive_triger.h"

namespace Vestrel::Scene {

using namespace Game;

namespace {

// A trigger zone on the piece, bound to `station` (or unbound), shown or hidden.
InteractiveTriger& AddStationZone(Engine::GameObject& parent, const char* name, Engine::Vector3 position,
                                  float radius, InteractiveObject* station, bool canHide, bool active) {
    Engine::GameObject& object = Child(parent, name, position);
    AddZoneVolume(object, radius);
    auto& zone = object.AddComponent<InteractiveTriger>();
    if (station != nullptr) zone.SetInteractiveObject(*station);
    zone._canHide = canHide;
    object.SetActive(active);
    return zone;
}

void AddBank(Engine::GameObject& piece, const char* name, float x, const SceneTunables& tunables) {
    // Halfway along the piece, because the box is centred on the object: it then reaches from z 0
    // to PieceLength.
    Engine::GameObject& bank = Child(piece, name, {x, 0.0f, PieceLength * 0.5f});
    bank.SetLayer(Layers::Obstacles);
    bank.AddComponent<Engine::BoxCollider>(Engine::Vector3{tunables.bankWidth, 4.0f, PieceLength});
}

// Where a group stands and what is in it. The rows give z, the way along the river, before x, the
// way across; AddGroup puts them in x, y, z order.
struct GroupLayout {
    float z;
    float x;
    std::vector<EnemyKind> kinds;
};

struct ArmyLayout {
    std::array<GroupLayout, RedArmy::GroupCount> groups;
    // Mirrors the barge's way across the river.
    float side;
    bool helicopterStation;
};

// A row's index becomes the number in its template's name. In each row the groups' x changes sign
// from one to the next, and side has the sign of the first x, so the barge bends away from the
// first two groups: in the first row it is at x -6 near the group at 8, then at 6 near the group
// at -8.
const std::array<ArmyLayout, 4> Layouts{{
    {{{{55.0f, 8.0f, {EnemyKind::Boat, EnemyKind::Boat}},
       {112.0f, -8.0f, {EnemyKind::Ship, EnemyKind::Boat}},
       {168.0f, 10.0f, {EnemyKind::Tower, EnemyKind::Boat}}}},
     1.0f,
     false},
    {{{{55.0f, -8.0f, {EnemyKind::Quadro, EnemyKind::Boat}},
       {112.0f, 8.0f, {EnemyKind::Ship, EnemyKind::Quadro}},
       {168.0f, -10.0f, {EnemyKind::Tower, EnemyKind::Ship}}}},
     -1.0f,
     false},
    {{{{55.0f, 6.0f, {EnemyKind::Boat, EnemyKind::Boat, EnemyKind::Quadro}},
       {112.0f, -6.0f, {EnemyKind::Ship, EnemyKind::Tower}},
       {168.0f, 8.0f, {EnemyKind::Ship, EnemyKind::Boat}}}},
     1.0f,
     true},
    {{{{55.0f, -10.0f, {EnemyKind::Tower, EnemyKind::Quadro}},
       {112.0f, 10.0f, {EnemyKind::Ship, EnemyKind::Ship}},
       {168.0f, -8.0f, {EnemyKind::Tower, EnemyKind::Tower, EnemyKind::Boat}}}},
     -1.0f,
     false},
}};

EnemyGroup& AddGroup(Engine::GameObject& army, int index, const GroupLayout& layout, const SceneTunables& tunables) {
    Engine::GameObject& object = Child(army, "Group" + std::to_string(index), {layout.x, 0.0f, layout.z});
    auto& group = object.AddComponent<EnemyGroup>();
    group._trigerDistance = tunables.groupTriggerDistance;
    // Spaces the enemies 6 apart and centres them on the group: two stand at -3 and 3, three at
    // -6, 0 and 6.
    float offset = -3.0f * static_cast<float>(layout.kinds.size() - 1);
    for (EnemyKind kind : layout.kinds) {
        group._enemies.emplace_back(BuildEnemy(object, kind, {offset, 0.0f, 0.0f}, tunables));
        offset += 6.0f;
    }
    return group;
}

BargeWay& AddBargeWay(Engine::GameObject& army, float side) {
    Engine::GameObject& object = Child(army, "BargeWay");
    auto& way = object.AddComponent<BargeWay>();
    // The order here becomes the order of _waypoints. A side of 1 gives the x values 0, -6, 6, 0,
    // 0, and -1 swaps the two bends.
    const std::array<Engine::Vector3, 5> points{{{0.0f, 0.0f, 10.0f},
                                                 {-6.0f * side, 0.0f, 60.0f},
                                                 {6.0f * side, 0.0f, 120.0f},
                                                 {0.0f, 0.0f, 170.0f},
                                                 {0.0f, 0.0f, BargeWaitZ}}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        way._waypoints.emplace_back(Child(object, "Waypoint" + std::to_string(i), points[i]).GetTransform());
    }
    // Kept apart from the waypoints, and set by the same BasePointZ as the piece's base, so the
    // two move together when it changes.
    way._basePoint = Engine::Ref<Engine::Transform>(Child(object, "BasePoint", {0.0f, 0.0f, BasePointZ}).GetTransform());
    return way;
}

}  // namespace

Engine::ObjectTemplate PieceTemplate(const SceneTunables& tunables) {
    return Engine::ObjectTemplate(Names::Piece, [tunables](Engine::GameObject& root) {
        auto& piece = root.AddComponent<LevelInGame>();
        piece._anchorBack = Engine::Ref<Engine::Transform>(Child(root, "AnchorBack").GetTransform());
        piece._anchorTop = Engine::Ref<Engine::Transform>(Child(root, "AnchorTop", {0.0f, 0.0f, PieceLength}).GetTransform());
        // The bank's centre, placed so that its inner edge meets the river: with a half width of
        // 20 and a bank of 10 it is 25, and the edge is at 20.
        const float bankX = tunables.riverHalfWidth + tunables.bankWidth * 0.5f;
        AddBank(root, "LeftBank", -bankX, tunables);
        AddBank(root, "RightBank", bankX, tunables);

        Engine::GameObject& baseObject = Child(root, Names::Base, {0.0f, 0.0f, BasePointZ});
        auto& base = baseObject.AddComponent<Base>();
        // The gates are children of the base, so -10 and 10 count from BasePointZ, while the zones
        // below hang from the root and take their z from the piece's origin.
        base._enterGates = Engine::Ref<Engine::Transform>(Child(baseObject, "EnterGates", {0.0f, 0.0f, -10.0f}).GetTransform());
        base._exitGates = Engine::Ref<Engine::Transform>(Child(baseObject, "ExitGates", {0.0f, 0.0f, 10.0f}).GetTransform());
        // Entry first, exit second, which is also their order in _gatesOpeners. Both zones act on
        // the base and start inactive.
        for (auto [name, z] : {std::pair{Names::EntryGateZone, EntryZoneZ}, std::pair{Names::ExitGateZone, ExitZoneZ}}) {
            InteractiveTriger& zone =
                AddStationZone(root, name, {0.0f, 0.0f, z}, tunables.zoneRadius, &base, true, false);
            piece._gatesOpeners.emplace_back(zone.GetGameObject());
        }
        // Unlike the gate zones, this one is active from the start, cannot hide and is bound to no
        // station here.
        piece._interactiveTriger = Engine::Ref<InteractiveTriger>(AddStationZone(
            root, Names::UpgradeStationZone, StationZonePosition, tunables.zoneRadius, nullptr, false, true));
        Engine::GameObject& post = Child(root, "CameraPost", StationCameraPost);
        post.GetTransform().SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
        piece._cameraPosition = Engine::Ref<Engine::Transform>(post.GetTransform());
        piece._helipad = Engine::Ref<Engine::Transform>(Child(root, "Helipad", HelipadPosition).GetTransform());
    });
}

std::vector<Engine::ObjectTemplate> ArmyLayouts(const SceneTunables& tunables) {
    std::vector<Engine::ObjectTemplate> layouts;
    for (std::size_t index = 0; index < Layouts.size(); ++index) {
        layouts.emplace_back(Names::Army + std::to_string(index), [tunables, index](Engine::GameObject& root) {
            const ArmyLayout& layout = Layouts[index];
            auto& army = root.AddComponent<RedArmy>();
            for (std::size_t g = 0; g < layout.groups.size(); ++g) {
                army._enemyGroups.emplace_back(AddGroup(root, static_cast<int>(g), layout.groups[g], tunables));
            }
            army._bargeWay = Engine::Ref<BargeWay>(AddBargeWay(root, layout.side));
            if (layout.helicopterStation) {
                // Stands between the first two groups, at z 55 and 112. The zone below is a
                // sibling of the station, not its child, so its position has to be changed
                // together with this one.
                Engine::GameObject& stationObject = Child(root, "HelicopterStation", {-14.0f, 0.0f, 90.0f});
                auto& station = stationObject.AddComponent<HelicopterStation>();
                station._duration = tunables.helicopterDuration;
                // The army hands it the scene's helicopter and its piece's helipad when it spawns.
                army._helicopterStation = Engine::Ref<HelicopterStation>(station);
                AddStationZone(root, Names::HelicopterZone, {-14.0f, 0.0f, 90.0f}, tunables.zoneRadius, &station,
                               true, true);
            }
        });
    }
    return layouts;
}

}  // namespace Vestrel::Scene
