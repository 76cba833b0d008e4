// Two state components without fields or behaviour; nothing refers to them.
#pragma once

#include "engine/world/component.h"

namespace Vestrel::Game {

class PlayGameState : public Engine::Component {};

class PlayGameState1 : public Engine::Component {
public:
    void Start() override {}
    void Update() override {}
};

}  // namespace Vestrel::Game
