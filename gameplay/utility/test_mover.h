// A keyboard test mover: every frame moves its object along its own axes by
// the "Horizontal" and "Vertical" input axes times speed times the frame time.
#pragma once

#include "engine/world/component.h"

namespace Vestrel::Game {

class TestMover : public Engine::Component {
public:
    void Update() override;

    float speed = 1.0f;
};

}  // namespace Vestrel::Game
