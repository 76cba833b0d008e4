// Sets the target frame rate once before the first frame; a setting of 59 or
// less becomes 60.
#pragma once

#include <cstdint>

#include "engine/world/component.h"

namespace Vestrel::Game {

class FPS : public Engine::Component {
public:
    void Start() override;
    // The rate Start sets: the setting, or 60 for a setting of 59 or less.
    std::int32_t EffectiveFrameRate() const { return _targetFPS <= 59 ? 60 : _targetFPS; }

    std::int32_t _targetFPS = 60;
};

}  // namespace Vestrel::Game
