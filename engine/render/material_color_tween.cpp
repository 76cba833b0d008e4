// The colour tween of a renderer's own material, built on TweenManager::To
// beside the renderer.
#include "engine/render/mesh_renderer.h"
#include "engine/tweens/tween_manager.h"
#include "engine/world/game_object.h"

namespace Vestrel::Engine {

Tween TweenManager::MaterialColor(MeshRenderer& target, std::string property, Color to, float duration) {
    std::shared_ptr<Material> material = target.MaterialInstance();
    Color from = material->GetColor(property);
    const void* key = material.get();
    return To(target.GetGameObject().Token(), key, duration,
              [material = std::move(material), property = std::move(property), from, to](float f) {
                  material->SetColor(property, Color::LerpUnclamped(from, to, f));
              });
}

}  // namespace Vestrel::Engine
