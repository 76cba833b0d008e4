/*
 * Keeps an object facing the main camera, which is looked up anew each frame so that a change of
 * camera is followed.
 */
#include "gameplay/utility/look_at.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"

namespace Vestrel::Game {

void LookAt::Start() {
    if (!traceMainCamera) return;
    Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (camera == nullptr) return;
    tracingObject = Engine::Ref<Engine::Transform>(camera->GetTransform());
    if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->SetWorldCamera(Engine::Ref<Engine::Camera>(camera));
}

void LookAt::Update() {
    // Runs whatever traceMainCamera says and does not read tracingObject; without a main camera
    // the rotation stays as it is.
    if (Engine::Camera* camera = Engine::Camera::Main(GetWorld())) {
        GetTransform().LookAt(camera->GetTransform(), Engine::Vector3::Up());
    }
}

}  // namespace Vestrel::Game
