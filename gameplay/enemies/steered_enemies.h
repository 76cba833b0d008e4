// The enemy kinds a steering agent moves: the boat, the ship and the drone
// (Quadro). They differ only in their scene data; what they share beyond
// Enemy is the agent that their group releases and stops.
#pragma once

#include "engine/world/ref.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/interfaces/i_ai_movement.h"
#include "gameplay/steering/rvo_example_agent.h"

namespace Vestrel::Game {

class SteeredEnemy : public Enemy, public IAIMovement {
public:
    // IAIMovement
    Game::RVOExampleAgent& RVOExampleAgent() override { return *_rVOExampleAgent; }

    // Scene field.
    Engine::Ref<Game::RVOExampleAgent> _rVOExampleAgent;

protected:
    Game::RVOExampleAgent* SteeringAgent() override { return _rVOExampleAgent.Get(); }
};

class Boat final : public SteeredEnemy {};
class Ship final : public SteeredEnemy {};
class Quadro final : public SteeredEnemy {};

}  // namespace Vestrel::Game
