#include "gameplay/units/health_bar.h"

namespace Vestrel::Game {

void HealthBar::Init(float maxHealth) {
    _maxHealth = maxHealth;
    ChangeSlider(maxHealth);
}

void HealthBar::ChangeSlider(float health) {
    // 0/0 would be NaN; the division by a zero maximum is settled here instead.
    float fill = _maxHealth == 0.0f ? (health > 0.0f ? 1.0f : 0.0f) : health / _maxHealth;
    _sliders->SetFillAmount(fill);
}

}  // namespace Vestrel::Game
