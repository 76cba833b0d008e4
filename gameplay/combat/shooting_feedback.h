// The recoil tilt of a gun: each shot tilts the object away along the shot's
// direction in half of _duration, then brings it upright (its yaw kept) in
// _duration.
#pragma once

#include "engine/math/vector3.h"
#include "engine/world/component.h"

namespace Vestrel::Game {

class ShootingFeedback : public Engine::Component {
public:
    // Tilts by direction.x x _angle about x and direction.z x _angle about z
    // (direction.y is ignored) and logs the tilt target once.
    void Recoil(Engine::Vector3 direction);
    // Recoil along the preset _direction.
    void CallRecoil() { Recoil(_direction); }

    // Scene fields.
    // Seconds of the return leg; the tilt leg takes half of it.
    float _duration = 0.2f;
    // Degrees of tilt per unit of direction.
    float _angle = 10.0f;
    Engine::Vector3 _direction;
};

}  // namespace Vestrel::Game
