/*
 * Shows or hides a panel by writing opacity, interactivity and hit-testing together to one canvas
 * group. IsNotShowed reads the opacity back from that group, so there is no separate shown flag to
 * keep in step.
 */
#include "gameplay/screens/ui_controller.h"

#include "engine/world/game_object.h"

namespace Vestrel::Game {

Engine::CanvasGroup& UIController::Group() {
    if (_canvasGroup.IsEmpty()) _canvasGroup = Engine::Ref<Engine::CanvasGroup>(GetComponent<Engine::CanvasGroup>());
    return *_canvasGroup;
}

void UIController::Set(float alpha, bool interactive) {
    Engine::CanvasGroup& group = Group();
    group.SetAlpha(alpha);
    group.SetInteractable(interactive);
    group.SetBlocksRaycasts(interactive);
}

void UIController::Show() { Set(1.0f, true); }

void UIController::Hide() { Set(0.0f, false); }

bool UIController::IsNotShowed() { return Group().Alpha() == 0.0f; }

}  // namespace Vestrel::Game
