// What the follow camera follows.
#pragma once

namespace Vestrel::Engine {
class Transform;
}

namespace Vestrel::Game {

class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;

    virtual bool IsAlive() const = 0;
    // The node the camera follows.
    virtual Engine::Transform& GetTransform() const = 0;
};

}  // namespace Vestrel::Game
