/*
 * Finds a skin's Weapon by index, leaving the upper bound to EntryOrUnset.
 */
#include "gameplay/combat/weapons_skins.h"

#include <cstddef>

#include "gameplay/utility/optional_refs.h"

namespace Vestrel::Game {

Weapon* WeaponsSkins::GetWeapon(int index) const {
    // A negative index would become a huge std::size_t in the cast below.
    if (index < 0) return nullptr;
    Engine::GameObject* skin = EntryOrUnset(Skins, static_cast<std::size_t>(index)).Get();
    return skin != nullptr ? skin->GetComponent<Weapon>() : nullptr;
}

}  // namespace Vestrel::Game
