// The player boat's face toward the trigger-zone stations: it lends them the
// player's fill indicator and takes the boat off its own physics layer while
// a station is working.
#pragma once

#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/interfaces/i_player.h"

namespace Vestrel::Game {

class PlayerBehavior;

class PlayerTrigger : public Engine::Component, public IPlayer {
public:
    Game::Indicator& Indicator() override { return *_indicator; }
    // The boat goes to layer 0 while it stands in a zone.
    void OnUpgrade() override;
    // The boat goes back to its own main layer.
    void OnEndUpgrade() override;

    // Scene fields.
    Engine::Ref<Game::Indicator> _indicator;
    Engine::Ref<PlayerBehavior> _playerBehavior;
};

}  // namespace Vestrel::Game
