// A canvas group: the opacity, interactivity and hit-testing of a panel and
// everything under it. Data only; nothing is drawn.
#pragma once

#include "engine/math/mathf.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    // Kept within [0, 1]; NaN becomes 0.
    void SetAlpha(float alpha) { _alpha = alpha == alpha ? Mathf::Clamp01(alpha) : 0.0f; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace Vestrel::Engine
