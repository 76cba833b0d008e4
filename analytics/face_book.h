// Starts the social-network SDK once the analytics facade asks, and keeps its
// own object across scene loads. While the SDK hides the game, time stands
// still; showing the game again brings back the time scale that was in force
// before the hide.
#pragma once

#include <optional>

#include "engine/world/component.h"

namespace Vestrel::Game {

class FaceBook : public Engine::Component {
public:
    // Initialises the SDK, or logs an app activation when it already runs.
    void InitFaceBookSDK();
    // The SDK's completion callback.
    void InitCallback();
    // The SDK's hide-game callback. The first hide keeps the time scale and
    // sets 0 (a second hide keeps the first value); a show restores the kept
    // value; a show without a hide changes nothing.
    void OnHideGame(bool isGameShown);

private:
    std::optional<float> _timeScaleBeforeHide;
};

}  // namespace Vestrel::Game
