// A canvas: the root of a UI, with the camera it faces when it sits in the world.
#pragma once

#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Engine {

class Camera;

class Canvas : public Component {
public:
    Ref<Camera> WorldCamera() const { return _worldCamera; }
    void SetWorldCamera(Ref<Camera> camera) { _worldCamera = std::move(camera); }

private:
    Ref<Camera> _worldCamera;
};

}  // namespace Vestrel::Engine
