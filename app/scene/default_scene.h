// The default scene: the game as a later runner and bot play it, built in
// code from one set of tunables and registered as build index 0, "Game".
//
// Build order, which the start hooks follow: the analytics objects, the
// wallet, the camera, the screens, the units, the level manager (with the
// barge's path, the road, the navigation grid and its avoidance simulator),
// Enterpoint last.
#pragma once

#include "app/scene/scene_tunables.h"
#include "engine/world/game_object.h"
#include "engine/world/ref.h"
#include "engine/world/world.h"

namespace Vestrel::Game {
class BargeBehavior;
class Enviroment;
class MainCamera;
class PlayerBehavior;
class Upgrader;
class Viewport;
class Wallet;
}  // namespace Vestrel::Game

namespace Vestrel::Scene {

inline constexpr int DefaultSceneIndex = 0;
inline constexpr const char* DefaultSceneName = "Game";

// Builds the scene into `world` (called by the scene load).
void BuildDefaultScene(Engine::World& world, const SceneTunables& tunables);
// Registers the builder under DefaultSceneIndex with its own copy of `tunables`.
void RegisterDefaultScene(Engine::World& world, SceneTunables tunables = {});

// The component T on the scene object named `name`, or an empty handle.
template <class T>
Engine::Ref<T> FindOn(const Engine::World& world, const char* name) {
    Engine::GameObject* object = world.Find(name);
    return Engine::Ref<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}

// The scene's main objects as the bot and the tests reach them, found by name.
struct SceneObjects {
    Engine::Ref<Game::PlayerBehavior> boat;
    Engine::Ref<Game::BargeBehavior> barge;
    Engine::Ref<Game::Enviroment> enviroment;
    Engine::Ref<Game::MainCamera> camera;
    Engine::Ref<Game::Viewport> viewport;
    Engine::Ref<Game::Wallet> wallet;
    Engine::Ref<Game::Upgrader> bargeUpgrader;
    Engine::Ref<Game::Upgrader> boatUpgrader;
};
SceneObjects FindSceneObjects(const Engine::World& world);

}  // namespace Vestrel::Scene
