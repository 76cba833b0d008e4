/*
 * Grows a coin from zero to scale 1 over AppearSeconds when it starts.
 */
#include "gameplay/enemies/coin.h"

#include "engine/world/world.h"

namespace Vestrel::Game {

void Coin::Start() {
    Engine::Transform& transform = GetTransform();
    transform.SetLocalScale(Engine::Vector3::Zero());
    GetWorld().Tweens().Scale(transform, 1.0f, AppearSeconds);
}

}  // namespace Vestrel::Game
