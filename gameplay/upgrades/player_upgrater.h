// A marker component without fields or behaviour.
#pragma once

#include "engine/world/component.h"

namespace Vestrel::Game {

class PlayerUpgrater : public Engine::Component {};

}  // namespace Vestrel::Game
