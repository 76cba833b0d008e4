// The one component that starts the game's own logic once the scene is
// loaded. Its start hook wires the scene's main objects in a fixed order:
// time scale 1; upgrader 0 for the barge and upgrader 1 for the player boat
// (both with the wallet); the level manager (first piece, barge path,
// progress bar, startLevel); the screens (menu, play button); the boat
// learns its barge; the barge learns its level manager.
//
// A reference the scene left unset, or fewer than two upgraders, writes an
// error line and skips the steps that need it; the others still run.
#pragma once

#include <vector>

#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class BargeBehavior;
class Enviroment;
class ObjectPool;
class PlayerBehavior;
class Upgrader;
class Viewport;
class Wallet;

class Enterpoint : public Engine::Component {
public:
    void Start() override;

    // Scene fields.
    Engine::Ref<PlayerBehavior> _playerBehavior;
    Engine::Ref<BargeBehavior> _bargeBehavior;
    Engine::Ref<Viewport> _viewport;
    Engine::Ref<Enviroment> _enviroment;
    Engine::Ref<ObjectPool> _objectPool;
    // Entry 0 serves the barge, entry 1 the player boat.
    std::vector<Engine::Ref<Upgrader>> _upgraders;
    Engine::Ref<Wallet> _wallet;

private:
    // Whether every handle is set; otherwise an error line names the step.
    template <class... Handles>
    bool Ready(const char* step, const Handles&... handles) const;
};

}  // namespace Vestrel::Game
