/*
 * Checks the button itself, then walks from its own transform up to the root, before any listener
 * is called.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas_group.h"
#include "engine/world/game_object.h"

namespace Vestrel::Engine {

bool Button::CanBeClicked() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    for (const Transform* node = &GetTransform(); node != nullptr; node = node->Parent()) {
        for (CanvasGroup* group : node->GetGameObject().GetComponents<CanvasGroup>()) {
            // A group that is not live blocks nothing.
            if (group->IsActiveAndEnabled() && !group->Interactable()) return false;
        }
    }
    return true;
}

bool Button::Click() {
    if (!CanBeClicked()) return false;
    // Calls a copy, so a listener may change _onClick meanwhile.
    Delegate<> listeners = _onClick;
    listeners();
    return true;
}

}  // namespace Vestrel::Engine
