/*
 * Starts a looping colour tween on the unit's material for each hit and restores the colour when
 * it completes.
 */
#include "gameplay/units/damage_feedback.h"

#include <algorithm>
#include <limits>

#include "engine/world/world.h"

namespace Vestrel::Game {

void DamageFeedback::PlayDamage() {
    Engine::MeshRenderer& renderer = *mr;
    // A hit during an earlier flicker thus starts from the initial colour too.
    renderer.GetMaterial().SetColor(parameterName, initialColor);
    // There and back is two legs per flicker; a huge count must not overflow.
    std::int64_t legs = static_cast<std::int64_t>(flickerTimes) * 2;
    legs = std::clamp<std::int64_t>(legs, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
    Engine::Ref<Engine::MeshRenderer> target(renderer);
    // Copies for the completion handler, which runs after this method has returned and so cannot
    // use its locals by reference.
    Engine::Color reset = initialColor;
    std::string property = parameterName;
    GetWorld()
        .Tweens()
        .MaterialColor(renderer, parameterName, flickerColor, flickerDuration)
        .SetLoops(static_cast<int>(legs), Engine::LoopType::Yoyo)
        .OnComplete([target, reset, property] {
            if (Engine::MeshRenderer* alive = target.Get()) alive->GetMaterial().SetColor(property, reset);
        });
}

}  // namespace Vestrel::Game
