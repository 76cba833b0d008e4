// The scene's holder of the coin template. It keeps no pool: every coin a
// dying enemy drops is a fresh copy of the template. One reference to it is
// handed down through the level pieces and groups to every enemy.
#pragma once

#include "engine/world/component.h"
#include "engine/world/object_template.h"

namespace Vestrel::Game {

class ObjectPool : public Engine::Component {
public:
    // Scene field: the template of a dropped coin.
    Engine::ObjectTemplate _coinTemplate;
};

}  // namespace Vestrel::Game
