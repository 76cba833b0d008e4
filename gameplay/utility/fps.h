// Sets the target frame rate once before the first frame; a setting of 59 or
// less becomes 60.
#pragma once

#include <cstdint>

#include "engine/world/component.h"

namespace Vestrel::Game {

class FPS : public Engine::Component {
public:
    void Start() override;

    std::int32_t _targetFPS = 60;
};

}  // namespace Vestrel::Game
