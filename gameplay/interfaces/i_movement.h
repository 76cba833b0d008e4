// A body that moves along a direction and faces it.
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Vestrel::Engine {
class Rigidbody;
}

namespace Vestrel::Game {

class IMovement {
public:
    virtual ~IMovement() = default;

    virtual bool CanMove() const = 0;
    // The physics body this movement drives.
    virtual Engine::Rigidbody& GetRigidbody() = 0;
    virtual void Move(Engine::Vector3 direction) = 0;
    virtual void StopMove() = 0;
    // The rotation that faces the direction (the present rotation for a zero
    // direction); it does not turn the body.
    virtual Engine::Quaternion Rotate(Engine::Vector3 direction) = 0;
};

}  // namespace Vestrel::Game
