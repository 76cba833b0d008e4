// A camera: data only. Camera::Main is the first active camera whose object
// carries the tag "MainCamera".
#pragma once

#include "engine/world/component.h"

namespace Vestrel::Engine {

class World;

class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";
    static Camera* Main(World& world);

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

private:
    float _fieldOfView = 60.0f;
};

}  // namespace Vestrel::Engine
