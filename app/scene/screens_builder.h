// The default scene's screens: the viewport with the menu, the two in-game
// panels (the joystick's control panel and the game panel with the coin
// counter and the progress bar), the lose popup, the tutorials, and two
// upgrade panels of three rows, each carrying its Upgrader.
#pragma once

#include "app/scene/scene_tunables.h"
#include "engine/ui/joystick.h"
#include "engine/world/world.h"
#include "gameplay/camera/main_camera.h"
#include "gameplay/screens/progress_bar.h"
#include "gameplay/screens/viewport.h"
#include "gameplay/upgrades/upgrader.h"

namespace Vestrel::Scene {

struct Screens {
    Game::Viewport* viewport = nullptr;
    Engine::Joystick* joystick = nullptr;
    Game::ProgressBar* progressBar = nullptr;
    // Serves the barge.
    Game::Upgrader* bargeUpgrader = nullptr;
    // Serves the boat; the pieces' station zones sell through it.
    Game::Upgrader* boatUpgrader = nullptr;
};

Screens BuildScreens(Engine::World& world, const SceneTunables& tunables, Game::MainCamera& camera);

}  // namespace Vestrel::Scene
