// The progression SDK's scene component, held by the analytics facade; it
// does nothing itself.
#pragma once

#include "engine/world/component.h"

namespace Vestrel::Game {

class GA_SDK : public Engine::Component {};

}  // namespace Vestrel::Game
