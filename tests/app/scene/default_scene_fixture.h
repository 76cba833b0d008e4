// The default scene loaded into a fresh world (in-memory store, recording
// SDK journal), stepped in frames of 20 ms, with what the tests reach for:
// the live pieces, their armies' groups and bases, an enemy by the barge,
// the log, and the progression events the analytics journal received.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/scene/default_scene.h"
#include "app/scene/scene_names.h"
#include "app/scene/scene_tunables.h"
#include "engine/log/log_sink.h"
#include "engine/world/world.h"
#include "gameplay/camera/main_camera.h"
#include "gameplay/economy/wallet.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/level/base.h"
#include "gameplay/level/enviroment.h"
#include "gameplay/level/level_in_game.h"
#include "gameplay/screens/viewport.h"
#include "gameplay/units/barge_behavior.h"
#include "gameplay/units/player_behavior.h"
#include "gameplay/upgrades/upgrader.h"

namespace Vestrel::Scene::Testing {

inline constexpr float Frame = 0.02f;

class DefaultSceneTest : public ::testing::Test {
protected:
    // Stores what `prepare` writes, then loads the scene and runs its start hooks.
    template <class Prepare>
    void Load(Prepare prepare, SceneTunables tunables = {}) {
        prepare(world.Settings());
        RegisterDefaultScene(world, tunables);
        world.LoadScene(DefaultSceneIndex);
        objects = FindSceneObjects(world);
        world.Step(Frame);
    }
    void Load() {
        Load([](Engine::SettingsStore&) {});
    }
    void LoadAtLevel(std::int32_t level, SceneTunables tunables = {}) {
        Load([level](Engine::SettingsStore& settings) { settings.SetInt("Level", level); }, tunables);
    }

    // Frames for `seconds` at the normal time scale (frames go on when time stands still).
    void RunFor(float seconds) {
        const long frames = std::lround(seconds / Frame);
        for (long i = 0; i < frames; ++i) world.Step(Frame);
    }
    // The error lines the log took that contain `text`.
    int ErrorLines(const std::string& text = {}) const {
        int count = 0;
        for (const Engine::LogLine& line : log.Lines()) {
            if (line.level == Engine::LogLevel::Error && line.text.find(text) != std::string::npos) ++count;
        }
        return count;
    }
    float Now() const { return world.Time().Time(); }

    Game::Enviroment& Level() { return *objects.enviroment; }
    const std::vector<Engine::Ref<Game::LevelInGame>>& Pieces() { return Level()._levelsInGame; }
    Game::LevelInGame& Newest() { return *Level()._levelInGame; }
    // The army layout a piece received: its army root is named after the layout.
    static std::string LayoutOf(Game::LevelInGame& piece) { return piece.GetRedArmy().GetGameObject().Name(); }

    // Every enemy of group `index` of the piece's army starts dying.
    void KillGroup(Game::LevelInGame& piece, std::size_t index) {
        std::vector<Engine::Ref<Game::Enemy>> enemies = piece.GetRedArmy()._enemyGroups.at(index)->_enemies;
        for (const auto& enemy : enemies) {
            if (enemy) enemy->Die();
        }
        world.Step(Frame);
    }
    // The first enemy of group 0 of the newest piece, not released.
    Game::Enemy& FirstEnemy() { return *Newest().GetRedArmy()._enemyGroups.at(0)->_enemies.at(0); }
    // The first enemy, put beside the barge within the reach of every gun on the player's side.
    Game::Enemy& EnemyByTheBarge() {
        Game::Enemy& enemy = FirstEnemy();
        const Engine::Vector3 beside{5.0f, 0.0f, 4.0f};
        enemy.GetTransform().SetPosition(objects.barge->GetTransform().Position() + beside);
        return enemy;
    }
    void DisarmTheBoat() {
        for (const auto& gun : objects.boat->_shootings) gun->SetShootingEnabled(false);
    }
    static Game::Base& BaseOf(Game::LevelInGame& piece) { return *piece.GetGameObject().GetComponentInChildren<Game::Base>(true); }
    // What a filled gate zone of the piece does.
    static void CompleteBase(Game::LevelInGame& piece) {
        Game::Action complete = BaseOf(piece).OnComplite();
        complete();
    }
    static bool GatesShown(Game::LevelInGame& piece) {
        for (const auto& gate : piece._gatesOpeners) {
            if (!gate->ActiveSelf()) return false;
        }
        return true;
    }

    // One level of the loop on the newest piece B: group 1 cleared (the next
    // piece comes), group 2 cleared (B's gates), entry, then exit 2.5 s later
    // and 1.5 s for the next level to open.
    void PlayLevel() {
        Game::LevelInGame& piece = Newest();
        KillGroup(piece, 1);
        KillGroup(piece, 2);
        CompleteBase(piece);
        RunFor(2.5f);
        CompleteBase(piece);
        RunFor(1.5f);
    }

    // The component T on the screen object at `path` under the viewport ("MenuPanel/PlayButton").
    template <class T>
    T& OnScreen(const std::string& path) {
        return *world.Find(Names::Viewport)->GetTransform().Find(path)->GetGameObject().GetComponent<T>();
    }

    // The names of the progression events journaled so far ("start_level_1").
    std::vector<std::string> ProgressionNames() {
        std::vector<std::string> names;
        for (const Engine::SdkRecord& record : world.Sdk().Journal().Records()) {
            if (record.sdk != "progression" || record.call != "event") continue;
            names.push_back(std::get<std::string>(*record.Field("name")));
        }
        return names;
    }

    Engine::World world;
    Engine::LogCapture log{world.Log()};
    SceneObjects objects;
};

}  // namespace Vestrel::Scene::Testing
