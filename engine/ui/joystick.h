// The on-screen joystick: two axes, each in [-1, 1], read 0 when released.
// The bot or a test moves the handle; the handle stays inside the unit
// circle, as a thumb on a round pad does.
#pragma once

#include "engine/math/vector2.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class Joystick : public Component {
public:
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }
    Vector2 Direction() const { return _direction; }
    bool IsHeld() const { return _held; }

    // Puts the handle at (x, y), pulled back onto the unit circle when it lies
    // outside; NaN axes read 0.
    void Hold(Vector2 direction) {
        if (direction.x != direction.x) direction.x = 0.0f;
        if (direction.y != direction.y) direction.y = 0.0f;
        _direction = Vector2::ClampMagnitude(direction, 1.0f);
        _held = true;
    }
    void Release() {
        _direction = Vector2::Zero();
        _held = false;
    }

private:
    Vector2 _direction;
    bool _held = false;
};

}  // namespace Vestrel::Engine
