/*
 * Turns a damage level into one skin index and applies it to the guns: SetSkin switches the skin
 * objects, and the picked one's Weapon supplies the points that go to the Shooting at the same gun
 * index.
 */
#include "gameplay/combat/skins.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "gameplay/utility/optional_refs.h"

namespace Vestrel::Game {

namespace {

// Integer division that gives 0 for a zero divisor; the one quotient beyond
// the int range (the smallest int over -1) saturates.
std::int32_t DivideOrZero(std::int32_t dividend, std::int32_t divisor) {
    if (divisor == 0) return 0;
    if (divisor == -1 && dividend == std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return dividend / divisor;
}

}  // namespace

int Skins::SkinIndex(int level) const {
    // With _maxLevel 10 and _skinCount 3 the step is 3: levels 0 to 2 give 0, 3 to 5 give 1, 6 to
    // 8 give 2, and 9 and 10 give 3, pulled back to 2. With fewer levels than skins the step is 0
    // and the index stays 0.
    const std::int32_t step = DivideOrZero(_maxLevel, _skinCount);
    std::int32_t index = DivideOrZero(level, step);
    if (index == _skinCount) index -= 1;
    return index;
}

void Skins::SetSkin(int level) {
    if (_weaponsSkins.empty()) return;
    const int index = SkinIndex(level);
    for (std::size_t gun = 0; gun < _weaponsSkins.size(); ++gun) {
        const WeaponsSkins& skins = _weaponsSkins[gun];
        for (std::size_t i = 0; i < skins.Skins.size(); ++i) {
            Engine::GameObject* skin = skins.Skins[i].Get();
            // An unset slot is passed over but still counts, so the later skins keep their index.
            if (skin == nullptr) continue;
            const bool picked = static_cast<int>(i) == index;
            skin->SetActive(picked);
            if (!picked) continue;
            if (Weapon* weapon = skins.GetWeapon(index)) {
                SetPoints(static_cast<int>(gun), weapon->SpawnPoints(), weapon->ParticleSystems());
            }
        }
    }
}

void Skins::SetPoints(int index, std::vector<Engine::Ref<Engine::Transform>> transforms,
                      std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems) {
    if (index < 0) return;
    if (Engine::Ref<Shooting> gun = EntryOrUnset(_shootings, static_cast<std::size_t>(index))) {
        gun->SetPoints(std::move(transforms), std::move(particleSystems));
    }
}

}  // namespace Vestrel::Game
