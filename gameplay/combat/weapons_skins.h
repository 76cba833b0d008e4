// The skin objects of one gun, in ascending order; each carries a Weapon.
#pragma once

#include <vector>

#include "engine/world/game_object.h"
#include "engine/world/ref.h"
#include "gameplay/combat/weapon.h"

namespace Vestrel::Game {

class WeaponsSkins {
public:
    // The Weapon on skin object `index`; nullptr when that object is unset,
    // missing or carries none.
    Weapon* GetWeapon(int index) const;

    std::vector<Engine::Ref<Engine::GameObject>> Skins;
};

}  // namespace Vestrel::Game
