// The player's radial fill indicator that trigger zones fill while the
// player stays in them: a filled image whose fill amount (0 to 1) is its state.
#pragma once

#include "engine/ui/image.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class Indicator : public Engine::Component {
public:
    void SetFill(float value) { _indicator->SetFillAmount(value); }
    float Fill() const { return _indicator->FillAmount(); }

    // Scene field.
    Engine::Ref<Engine::Image> _indicator;
};

}  // namespace Vestrel::Game
