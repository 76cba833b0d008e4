// A billboard: every frame the object turns to face the main camera (world
// up). With traceMainCamera, the main camera becomes the traced object and the
// world camera of the canvas on the same object, once before the first frame.
#pragma once

#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class LookAt : public Engine::Component {
public:
    void Start() override;
    void Update() override;

    // Scene fields.
    Engine::Ref<Engine::Transform> tracingObject;
    bool traceMainCamera = false;
};

}  // namespace Vestrel::Game
