// A unit moved by a steering agent.
#pragma once

namespace Vestrel::Game {

class RVOExampleAgent;

class IAIMovement {
public:
    virtual ~IAIMovement() = default;

    virtual Game::RVOExampleAgent& RVOExampleAgent() = 0;
};

}  // namespace Vestrel::Game
