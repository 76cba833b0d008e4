/*
 * Fetches the unit's upgrade effect once and plays it if set.
 */
#include "gameplay/interfaces/i_upgradable.h"

namespace Vestrel::Game {

void IUpgradable::PlayUpgradeFX() {
    if (Engine::Ref<Engine::ParticleSystem> effect = UpgradeFX()) effect->Play();
}

}  // namespace Vestrel::Game
