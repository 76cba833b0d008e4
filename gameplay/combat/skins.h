// A unit's gun skins picked by its damage level: the levels 0 to _maxLevel
// are spread over _skinCount skins per gun, and the picked skin of every gun
// is shown, the others hidden, and the gun takes the skin's spawn points and
// muzzle effects.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/combat/shooting.h"
#include "gameplay/combat/weapons_skins.h"

namespace Vestrel::Game {

class Skins : public Engine::Component {
public:
    // The skin index is level / (_maxLevel / _skinCount), each division 0 for
    // a zero divisor; an index equal to _skinCount is pulled back by one, a
    // larger one shows no skin and leaves the guns as they were.
    void SetSkin(int level);
    // Gun `index` of _shootings takes the spawn points and effects; an index
    // without a gun there is skipped.
    void SetPoints(int index, std::vector<Engine::Ref<Engine::Transform>> transforms,
                   std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems);

    // The skin SetSkin picks for `level`; -1 with no skins.
    int SkinIndex(int level) const;

    // Scene fields.
    std::int32_t _skinCount = 0;
    std::int32_t _maxLevel = 0;
    // One entry per gun, index for index with _shootings.
    std::vector<WeaponsSkins> _weaponsSkins;
    std::vector<Engine::Ref<Shooting>> _shootings;
};

}  // namespace Vestrel::Game
