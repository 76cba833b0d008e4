/*
 * Swaps the health bar for a growing radius marker; both references must be set before Activate.
 */
#include "gameplay/utility/animation_state.h"

#include "engine/world/world.h"

namespace Vestrel::Game {

void AnimationState::Activate() {
    _healthBar->SetActive(false);
    GetWorld().Tweens().Scale(*_radius, 1.0f, 0.5f);
}

}  // namespace Vestrel::Game
