/*
 * Resolves the configured rate, stores it back in the field and hands it to the world's clock.
 */
#include "gameplay/utility/fps.h"

#include "engine/world/world.h"

namespace Vestrel::Game {

void FPS::Start() {
    _targetFPS = EffectiveFrameRate();
    GetWorld().Time().SetTargetFrameRate(_targetFPS);
}

}  // namespace Vestrel::Game
