// A button: click listeners (multicast), called when the button is clicked
// while it is interactable, live, and every canvas group on its object and
// above it is interactable. Clicks are delivered at once, at any time scale.
#pragma once

#include <utility>

#include "engine/events/delegate.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class Button : public Component {
public:
    Delegate<>& OnClick() { return _onClick; }
    void AddListener(Delegate<> listener) { _onClick += std::move(listener); }
    void RemoveAllListeners() { _onClick.Clear(); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Whether a click now would reach the listeners.
    bool CanBeClicked() const;
    // A person's tap: raises the listeners when CanBeClicked; returns whether it did.
    bool Click();

private:
    Delegate<> _onClick;
    bool _interactable = true;
};

}  // namespace Vestrel::Engine
