/*
 * Plays the recoil as two chained rotation tweens, the second started by the completion of the
 * first.
 */
#include "gameplay/combat/shooting_feedback.h"

#include "engine/text/vector_text.h"
#include "engine/world/world.h"

namespace Vestrel::Game {

void ShootingFeedback::Recoil(Engine::Vector3 direction) {
    Engine::World& world = GetWorld();
    const Engine::Vector3 euler = GetTransform().EulerAngles();
    const Engine::Vector3 tilt{euler.x + direction.x * _angle, euler.y, euler.z + direction.z * _angle};
    world.Log().Info(Engine::ToString(tilt));
    // The callback runs half of _duration later, when the gun may be gone; the handle then reads
    // empty and the return leg is skipped.
    Engine::Ref<ShootingFeedback> self(*this);
    world.Tweens().Rotate(GetTransform(), tilt, _duration * 0.5f).OnComplete([self] {
        if (!self) return;
        Engine::Transform& transform = self->GetTransform();
        self->GetWorld().Tweens().Rotate(transform, {0.0f, transform.EulerAngles().y, 0.0f}, self->_duration);
    });
}

}  // namespace Vestrel::Game
