// A unit's health shown as the fill of an image: fill = health / maximum.
#pragma once

#include "engine/ui/image.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class HealthBar : public Engine::Component {
public:
    // Stores the maximum and shows a full bar.
    void Init(float maxHealth);
    // Fill = health / maximum, kept within [0, 1] by the image. With a maximum
    // of 0 the bar is full for a positive health and empty otherwise.
    void ChangeSlider(float health);

    // Scene fields.
    Engine::Ref<Engine::Image> _sliders;
    float _maxHealth = 0.0f;
};

}  // namespace Vestrel::Game
