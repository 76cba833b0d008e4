/*
 * Searches the tagged objects afresh on each call, so callers must handle null when no tagged
 * camera is active.
 */
#include "engine/render/camera.h"

#include "engine/world/world.h"

namespace Vestrel::Engine {

Camera* Camera::Main(World& world) {
    for (GameObject* object : world.FindGameObjectsWithTag(MainCameraTag)) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->IsActiveAndEnabled()) return camera;
        }
    }
    return nullptr;
}

}  // namespace Vestrel::Engine
