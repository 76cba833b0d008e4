// The default scene's screens: the viewport with the menu, the two in-game
// panels (the joystick's control panel and the game panel with the coin
// counter and the progress bar), the lose popup, the tutorials, and two
// upgrade panels of three rows, each carrying its Upgrader.
#pragma once

#include "app/scene/scene_tunables.h"
#include "engine/ui/joystick.h"
#include "engine/world/ref.h"
#include "engine/world/world.h"
#include "gameplay/camera/main_camera.h"
#include "gameplay/screens/progress_bar.h"
#include "gameplay/screens/viewport.h"
#include "gameplay/upgrades/upgrader.h"

namespace Vestrel::Scene {

struct Screens {
    Engine::Ref<Game::Viewport> viewport;
    Engine::Ref<Engine::Joystick> joystick;
    Engine::Ref<Game::ProgressBar> progressBar;
    // Serves the barge.
    Engine::Ref<Game::Upgrader> bargeUpgrader;
    // Serves the boat; the pieces' station zones sell through it.
    Engine::Ref<Game::Upgrader> boatUpgrader;
};

Screens BuildScreens(Engine::World& world, const SceneTunables& tunables, Game::MainCamera& camera);

}  // namespace Vestrel::Scene
