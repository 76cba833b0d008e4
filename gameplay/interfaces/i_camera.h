// The scene's camera as the screens, stations and units drive it.
#pragma once

#include "gameplay/core/action.h"

namespace Vestrel::Engine {
class Transform;
}

namespace Vestrel::Game {

class ICameraTarget;

class ICamera {
public:
    virtual ~ICamera() = default;

    // The camera's node.
    virtual Engine::Transform& GetTransform() const = 0;
    // Moves to the start point, then follows the target.
    virtual void MoveToStartPoint(Action moved) = 0;
    // Stops following and moves to the node's position and rotation in `duration` seconds.
    virtual void MoveToPosition(Engine::Transform& target, float duration, Action moved) = 0;
    // Moves back to the post left at the last MoveToPosition.
    virtual void MoveToTempPosition(float duration, Action moved) = 0;
    virtual void SetTarget(ICameraTarget& target) = 0;
    virtual void StartLookAtTarget(Engine::Transform& target) = 0;
    virtual void StopLookAtTarget() = 0;
};

}  // namespace Vestrel::Game
