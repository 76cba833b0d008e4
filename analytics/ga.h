// Starts the progression-analytics SDK by itself before the first frame and
// passes progression events through unchanged.
#pragma once

#include <string_view>

#include "engine/sdk/progression_sdk.h"
#include "engine/world/component.h"

namespace Vestrel::Game {

class GA : public Engine::Component {
public:
    void Start() override;
    void TrackEvent(Engine::ProgressionStatus status, std::string_view eventName);
};

}  // namespace Vestrel::Game
