// A dropped coin: the marker the wallet's pickup recognises coins by. It
// grows from nothing to its full size in its first 0.3 s.
#pragma once

#include "engine/world/component.h"

namespace Vestrel::Game {

class Coin : public Engine::Component {
public:
    // Seconds the coin takes to grow to full size.
    static constexpr float AppearSeconds = 0.3f;

    // Scale 0, then a tween to scale 1 in AppearSeconds.
    void Start() override;
};

}  // namespace Vestrel::Game
