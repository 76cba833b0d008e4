// The game's multicast callback without arguments. It may be empty; a caller
// checks for empty before raising it: `if (callback) callback();`.
#pragma once

#include "engine/events/delegate.h"

namespace Vestrel::Game {

using Action = Engine::Delegate<>;

}  // namespace Vestrel::Game
