// The level manager. It places level pieces end to end along the river as
// play goes on: each new piece's back anchor lands on the previous piece's
// top anchor (the first piece's root at the origin), receives the army
// layout chosen by its level (level mod the number of layouts, never
// negative), extends the road, moves the navigation grid 240 units along z
// and rescans it 0.1 s later, and a third live piece drops the oldest. It
// rebuilds the barge's path when the barge enters a base and when it leaves
// it, and reports level starts and completions.
//
// Clearing group 1 of a piece generates the next piece (for the stored level
// + 1); clearing group 2 shows the piece's gate zones once its next piece
// exists. OpenBase and OpenLevel take the piece before the newest as the
// barge's piece; with fewer than two live pieces they write an error line and
// do nothing.
//
// The barge's path list is edited without a rebuild when the oldest piece
// goes; the road's is rebuilt (removing the base point rebuilds it) while the
// road mesh waits for the next piece.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/navigation/navigation_grid.h"
#include "engine/routines/routine.h"
#include "engine/world/component.h"
#include "engine/world/object_template.h"
#include "engine/world/ref.h"
#include "gameplay/core/level_events.h"
#include "gameplay/enemies/object_pool.h"
#include "gameplay/level/level_in_game.h"
#include "gameplay/river/generate_path_example.h"
#include "gameplay/river/path_follower.h"
#include "gameplay/river/road_mesh_creator.h"
#include "gameplay/screens/progress_bar.h"
#include "gameplay/stations/heliopter.h"
#include "gameplay/stations/interactive_object.h"

namespace Vestrel::Game {

class BargeBehavior;
class PlayerBehavior;

class Enviroment : public Engine::Component {
public:
    // The scene tag of the level manager's object.
    static constexpr const char* Tag = "Enviroment";
    // How far the navigation grid moves along z for every generated piece.
    static constexpr float GridStep = 240.0f;
    static constexpr float NavMeshRescanDelay = 0.1f;
    static constexpr std::size_t MaxLivePieces = 3;

    void Init(ObjectPool& objectPool);
    void GenerateLevel(std::int32_t levelIndex);
    // For the stored level + 1.
    void GenerateLevel();
    void OpenBase();
    void OpenLevel();
    Engine::Vector3 GetStartPoint() const;

    // The stored "Level", read at every access.
    std::int32_t _level() const;
    // The army layout chosen for a level: its non-negative remainder by the
    // number of layouts; -1 when there are none.
    int LayoutIndex(std::int32_t levelIndex) const;

    // Scene fields.
    // Live pieces, oldest first.
    std::vector<Engine::Ref<LevelInGame>> _levelsInGame;
    std::vector<Engine::ObjectTemplate> _armyLayouts;
    Engine::ObjectTemplate _levelConstruct;
    Engine::Ref<GeneratePathExample> _generatePath;
    Engine::Ref<Engine::NavigationGrid> _navigationGrid;
    Engine::Ref<GeneratePathExample> _roadMeshGenerator;
    Engine::Ref<RoadMeshCreator> _roadMeshCreator;
    Engine::Ref<InteractiveObject> _interactiveObject;
    Engine::Ref<ObjectPool> _objectPool;
    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<ProgressBar> _progressBar;
    Engine::Ref<PathFollower> _pathFollower;
    Engine::Ref<Heliopter> _heliopter;
    Engine::Ref<PlayerBehavior> _playerBehavior;
    Engine::Ref<BargeBehavior> _bargeBehavior;
    // The newest piece and its base point.
    Engine::Ref<Engine::Transform> _basePoint;
    Engine::Ref<LevelInGame> _levelInGame;

private:
    void GenerateWay();
    void UpdateView(LevelInGame& piece);
    std::vector<float> GetAnchors(LevelInGame& piece) const;
    void GenerateRoad(const std::vector<Engine::Ref<Engine::Transform>>& waypoints, Engine::Transform& basePoint);
    Engine::Routine GenerateNavMesh(float duration);
    void ClearLevel();
    // The piece before the newest, or nullptr (with an error line naming `operation`).
    LevelInGame* BargePiece(const char* operation) const;
    void PlacePiece(LevelInGame& piece, int previousIndex) const;
    void ReportLevel(EventType type) const;
};

}  // namespace Vestrel::Game
