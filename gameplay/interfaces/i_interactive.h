// A station that a trigger zone completes.
#pragma once

#include "gameplay/core/action.h"

namespace Vestrel::Game {

class IInteractive {
public:
    virtual ~IInteractive() = default;

    // The action to run once a bound zone has filled; read at that moment, so
    // a station may return a different action each time.
    virtual Action OnComplite() = 0;
};

}  // namespace Vestrel::Game
