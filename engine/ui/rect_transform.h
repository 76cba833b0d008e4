// The layout position of a UI element, relative to its anchor. Data only.
#pragma once

#include "engine/math/vector2.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class RectTransform : public Component {
public:
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }

private:
    Vector2 _anchoredPosition;
};

}  // namespace Vestrel::Engine
