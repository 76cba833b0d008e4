// A screen panel, shown and hidden through its canvas group's opacity,
// interactivity and hit-testing; never destroyed.
#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class UIController : public Engine::Component {
public:
    // Opacity 1, interactive, blocks hits.
    void Show();
    // Opacity 0, not interactive, lets hits through.
    void Hide();
    // True when the panel's opacity is exactly 0.
    bool IsNotShowed();

    // The panel's canvas group, looked up on the panel's own object when first needed.
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;

private:
    Engine::CanvasGroup& Group();
    void Set(float alpha, bool interactive);
};

}  // namespace Vestrel::Game
