// Showing and hiding a panel through its canvas group.
#pragma once

#include "engine/ui/canvas_group.h"

namespace Vestrel::Game::CanvasGroupExtensions {

inline void SetOptions(Engine::CanvasGroup& canvasGroup, float alpha, bool interactable, bool blocksRaycasts) {
    canvasGroup.SetAlpha(alpha);
    canvasGroup.SetInteractable(interactable);
    canvasGroup.SetBlocksRaycasts(blocksRaycasts);
}
// Opacity 1, interactable, blocks hits.
inline void Show(Engine::CanvasGroup& canvasGroup) { SetOptions(canvasGroup, 1.0f, true, true); }
// Opacity 0, not interactable, lets hits through.
inline void Hide(Engine::CanvasGroup& canvasGroup) { SetOptions(canvasGroup, 0.0f, false, false); }

}  // namespace Vestrel::Game::CanvasGroupExtensions
