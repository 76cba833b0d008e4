#include "gameplay/utility/fps.h"

#include "engine/world/world.h"

namespace Vestrel::Game {

void FPS::Start() {
    if (_targetFPS <= 59) _targetFPS = 60;
    GetWorld().Time().SetTargetFrameRate(_targetFPS);
}

}  // namespace Vestrel::Game
