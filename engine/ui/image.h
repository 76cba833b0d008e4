// A UI image: its colour and, for a filled image, the fill amount. Data only.
#pragma once

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class Image : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float FillAmount() const { return _fillAmount; }
    // Kept within [0, 1]; NaN becomes 0.
    void SetFillAmount(float amount) { _fillAmount = amount == amount ? Mathf::Clamp01(amount) : 0.0f; }

private:
    Color _color = Color::White();
    float _fillAmount = 1.0f;
};

}  // namespace Vestrel::Engine
