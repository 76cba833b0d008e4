// The base of every station a trigger zone can complete (the base gates, the
// helicopter station, the upgrade stations). It has nothing of its own: a
// zone finds the station's IInteractive on the same object.
#pragma once

#include "engine/world/component.h"

namespace Vestrel::Game {

class InteractiveObject : public Engine::Component {};

}  // namespace Vestrel::Game
