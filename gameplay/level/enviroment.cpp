/*
 * Builds the chain of level pieces and keeps the barge's path, the road, the navigation grid and
 * the progress bar in step with it. Init builds the first piece; after that an action handed to a
 * piece's army builds the next one ahead of the barge. Base then calls OpenBase and OpenLevel to
 * move the barge through the piece before the newest and on into the newest. _levelsInGame holds
 * the live pieces from oldest to newest, and _levelInGame is the last one generated.
 */
#include "gameplay/level/enviroment.h"

#include <string>

#include "core/composite_format.h"
#include "engine/math/vector3.h"
#include "engine/world/world.h"
#include "gameplay/level/stored_level.h"
#include "gameplay/units/barge_behavior.h"
#include "gameplay/units/player_behavior.h"
#include "gameplay/upgrades/upgrader.h"

namespace Vestrel::Game {

std::int32_t Enviroment::_level() const { return StoredLevel(GetWorld()); }

// Wraps any level onto the layouts: with 5 of them, level 7 gives 2, and level -1 leaves remainder
// -1, which becomes 4. No layouts gives -1, which GenerateLevel reports.
int Enviroment::LayoutIndex(std::int32_t levelIndex) const {
    const auto count = static_cast<std::int64_t>(_armyLayouts.size());
    if (count == 0) return -1;
    const std::int64_t remainder = std::int64_t{levelIndex} % count;
    return static_cast<int>(remainder < 0 ? remainder + count : remainder);
}

void Enviroment::ReportLevel(EventType type) const { TrackLevelEvent(GetWorld(), type, _level()); }

void Enviroment::Init(ObjectPool& objectPool) {
    _objectPool = Engine::Ref<ObjectPool>(objectPool);
    GenerateLevel(_level());
    GenerateWay();
    // Without army layouts no piece was generated, so there is nothing to show.
    if (LevelInGame* piece = _levelInGame.Get()) UpdateView(*piece);
    ReportLevel(EventType::startLevel);
}

// Builds from the level after the stored one and leaves the stored level as it is; Base raises it
// later.
void Enviroment::GenerateLevel() { GenerateLevel(NextLevel(_level())); }

void Enviroment::GenerateLevel(std::int32_t levelIndex) {
    Engine::World& world = GetWorld();
    world.Log().Info(Core::FormatComposite("GenerateLevel {0}", {levelIndex}));
    const int layout = LayoutIndex(levelIndex);
    if (layout < 0) {
        world.Log().Error("GenerateLevel: the level manager has no army layouts; no piece is generated.");
        return;
    }
    Engine::GameObject& root = world.Instantiate(_levelConstruct, &GetTransform());
    LevelInGame& piece = *root.GetComponent<LevelInGame>();
    _levelInGame = Engine::Ref<LevelInGame>(piece);
    _levelsInGame.push_back(_levelInGame);
    // The new piece is already in the list, so the first one gets -1 and the second gets 0.
    const int previous = static_cast<int>(_levelsInGame.size()) - 2;
    world.Log().Info(std::to_string(previous));
    PlacePiece(piece, previous);
    if (previous >= 0) _levelsInGame[static_cast<std::size_t>(previous)]->OnNextPieceGenerated();

    Engine::Ref<Enviroment> self(*this);
    // Entry 1 builds the next piece and entry 2 is the piece's own action. The handle is resolved
    // when the action runs, so it does nothing once the manager is gone.
    const std::array<Action, RedArmy::GroupCount> actions{
        Action(),
        Action([self] {
            if (Enviroment* enviroment = self.Get()) enviroment->GenerateLevel();
        }),
        piece.LastGroupClearedAction(),
    };
    piece.SpawnArmy(_armyLayouts[static_cast<std::size_t>(layout)], *_target, *_objectPool, *_interactiveObject,
                    actions, _heliopter.Get());
    _basePoint = Engine::Ref<Engine::Transform>(piece.GetBasePoint());
    GenerateRoad(piece.GetWaypoints(), *_basePoint);
    StartRoutine(GenerateNavMesh(NavMeshRescanDelay));
    // Comes last because it may erase the front entry, which would shift the index used above.
    ClearLevel();
}

void Enviroment::PlacePiece(LevelInGame& piece, int previousIndex) const {
    Engine::Transform& root = piece.GetTransform();
    if (previousIndex < 0) {
        root.SetPosition(Engine::Vector3::Zero());
        return;
    }
    // Both positions are read before the move, so the back anchor lands on the top anchor.
    const Engine::Vector3 top = _levelsInGame[static_cast<std::size_t>(previousIndex)]->GetTopAnchor().Position();
    // With the top anchor at z 100, the root at 0 and the back anchor at -50, the offset is 50 and
    // the root goes to 150, which carries the back anchor to 100.
    const Engine::Vector3 backOffset = root.Position() - piece.GetBackAnchor().Position();
    root.SetPosition(top + backOffset);
}

void Enviroment::GenerateWay() {
    LevelInGame* piece = _levelInGame.Get();
    if (piece == nullptr) return;
    const std::vector<Engine::Transform*> waypoints = LiveNodes(piece->GetWaypoints());
    _generatePath->GeneratePath(waypoints);
}

void Enviroment::GenerateRoad(const std::vector<Engine::Ref<Engine::Transform>>& waypoints,
                              Engine::Transform& basePoint) {
    const std::vector<Engine::Transform*> nodes = LiveNodes(waypoints);
    _roadMeshGenerator->GeneratePath(nodes);
    _roadMeshGenerator->AddPoint(basePoint);
    _roadMeshCreator->PathUpdated();
}

Engine::Routine Enviroment::GenerateNavMesh(float duration) {
    // The grid may disappear during the wait, so the routine keeps its own handle and resolves it
    // again before the scan.
    Engine::Ref<Engine::NavigationGrid> grid = _navigationGrid;
    grid->Graph().center.z += GridStep;
    co_await Engine::WaitForSeconds(duration);
    if (Engine::NavigationGrid* live = grid.Get()) live->Scan();
}

void Enviroment::ClearLevel() {
    // Equality is enough: GenerateLevel adds one piece at a time and calls this each time, so the
    // count is cut back as soon as it reaches the limit.
    if (_levelsInGame.size() != MaxLivePieces) return;
    LevelInGame& oldest = *_levelsInGame.front();
    const std::vector<Engine::Transform*> waypoints = LiveNodes(oldest.GetWaypoints());
    _generatePath->RemoveWaypoints(waypoints);
    _roadMeshGenerator->RemoveWaypoints(waypoints);
    _roadMeshGenerator->RemoveWaypoints(oldest.GetBasePoint());
    _levelsInGame.erase(_levelsInGame.begin());
    // Not destroyed: the piece and its army stop with their object.
    oldest.GetGameObject().SetActive(false);
}

void Enviroment::UpdateView(LevelInGame& piece) {
    _progressBar->Init(piece.GetPoint(0));
    _progressBar->SetPointsPosition(GetAnchors(piece));
    if (Upgrader* station = _interactiveObject->GetComponent<Upgrader>()) {
        station->_cameraPosition = piece._cameraPosition;
    }
}

// Turns straight-line distances to the base into slider positions: with start and base 200 apart,
// a group 150 from the base sits at 0.25 and one 50 away at 0.75. The base itself is the closing
// 1. Start and base must not coincide, since their distance is the divisor.
std::vector<float> Enviroment::GetAnchors(LevelInGame& piece) const {
    const std::array<Engine::Transform*, RedArmy::GroupCount> groups = piece.GetRedArmy().GetGroupTransforms();
    const Engine::Vector3 base = piece.GetBasePoint().Position();
    const float whole = Engine::Vector3::Distance(piece.GetStartPoint().Position(), base);
    std::vector<float> anchors;
    anchors.reserve(RedArmy::GroupCount + 1);
    for (const Engine::Transform* group : groups) {
        anchors.push_back(1.0f - Engine::Vector3::Distance(group->Position(), base) / whole);
    }
    anchors.push_back(1.0f);
    return anchors;
}

LevelInGame* Enviroment::BargePiece(const char* operation) const {
    if (_levelsInGame.size() < 2) {
        GetWorld().Log().Error(std::string(operation) +
                               ": the barge's piece is the one before the newest, and fewer than two pieces are live.");
        return nullptr;
    }
    return _levelsInGame[_levelsInGame.size() - 2].Get();
}

void Enviroment::OpenBase() {
    LevelInGame* piece = BargePiece("OpenBase");
    if (piece == nullptr) return;
    _generatePath->ClearWaypoints();
    const std::array<Engine::Transform*, 3> way{&piece->GetPoint(1), &piece->GetPoint(0), &piece->GetBasePoint()};
    _generatePath->GeneratePath(way);
    _pathFollower->OnPathChanged();
    // The stored level is raised only when the barge leaves the base, so this reports the level
    // just finished.
    ReportLevel(EventType::compliteLevel);
    _playerBehavior->Repair();
    _bargeBehavior->Repair();
}

void Enviroment::OpenLevel() {
    LevelInGame* piece = BargePiece("OpenLevel");
    if (piece == nullptr) return;
    _generatePath->ClearWaypoints();
    // The new path begins at the base where the barge stands; GenerateWay then supplies the newest
    // piece's waypoints, and the travelled distance restarts at 0 to match.
    _generatePath->AddPoint(piece->GetBasePoint());
    _pathFollower->distanceTravelled = 0.0f;
    GenerateWay();
    _progressBar->_slider->SetValue(0.0f);
    UpdateView(*_levelInGame);
    ReportLevel(EventType::startLevel);
}

Engine::Vector3 Enviroment::GetStartPoint() const { return _levelInGame->GetStartPoint().Position(); }

}  // namespace Vestrel::Game
