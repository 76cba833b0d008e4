/*
 * Stamps each start with the world's tick count and works out from the elapsed ticks whether the
 * effect still plays, so no per-frame update is needed.
 */
#include "engine/render/particle_system.h"

#include "engine/world/world.h"

namespace Vestrel::Engine {

void ParticleSystem::Play() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    _playing = true;
    ++_playCount;
    _startTick = GetWorld().Time().TimeTicks();
}

bool ParticleSystem::IsPlaying() const {
    if (!_playing || !GetGameObject().ActiveInHierarchy()) return false;
    if (_looping) return true;
    return GetWorld().Time().TimeTicks() - _startTick < Clock::ToTicks(_duration);
}

}  // namespace Vestrel::Engine
