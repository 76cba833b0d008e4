#include "gameplay/interfaces/i_upgradable.h"

#include "engine/render/particle_system.h"

namespace Vestrel::Game {

void IUpgradable::PlayUpgradeFX() { UpgradeFX().Play(); }

}  // namespace Vestrel::Game
