// The hit flicker of a unit: on every hit its material colour goes to the hit
// colour and back a number of times, then is reset. Flickers of several hits
// run side by side; one whose renderer is destroyed is dropped without its
// reset.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/color.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class DamageFeedback : public Engine::Component {
public:
    void PlayDamage();

    // Scene fields.
    Engine::Ref<Engine::MeshRenderer> mr;
    Engine::Color flickerColor;
    Engine::Color initialColor;
    float flickerDuration = 0.1f;
    std::int32_t flickerTimes = 1;
    std::string parameterName = "_Color";
};

}  // namespace Vestrel::Game
