/*
 * Switches a mark's object on and off; switching it on also starts one full turn at constant
 * speed.
 */
#include "gameplay/enemies/mark.h"

#include "engine/world/world.h"

namespace Vestrel::Game {

void Mark::Show() {
    GetGameObject().SetActive(true);
    _spin = GetWorld().Tweens().LocalRotateBy(GetTransform(), {0.0f, 360.0f, 0.0f}, _duration);
    _spin.SetEase(Engine::Ease::Linear);
}

void Mark::Hide() { GetGameObject().SetActive(false); }

}  // namespace Vestrel::Game
