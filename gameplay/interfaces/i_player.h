// The player's face toward the trigger-zone stations.
#pragma once

namespace Vestrel::Game {

class Indicator;

class IPlayer {
public:
    virtual ~IPlayer() = default;

    // The fill indicator a zone animates while the player stays in it.
    virtual Game::Indicator& Indicator() = 0;
    // The player entered a station's zone.
    virtual void OnUpgrade() = 0;
    // The player left a station's zone.
    virtual void OnEndUpgrade() = 0;
};

}  // namespace Vestrel::Game
