// The tweens of a transform's pose, built on TweenManager::To: they live
// beside the transform so that the tween manager knows nothing of the world.
#include "engine/math/quaternion.h"
#include "engine/tweens/tween_manager.h"
#include "engine/world/game_object.h"
#include "engine/world/transform.h"

namespace Vestrel::Engine {

// The start is read at this call. Each step sets a world position, so a parent that moves
// meanwhile does not carry the target off its path.
Tween TweenManager::Move(Transform& target, Vector3 to, float duration) {
    Vector3 from = target.Position();
    Transform* t = &target;
    return To(target.GetGameObject().Token(), t, duration,
              [t, from, to](float f) { t->SetPosition(Vector3::LerpUnclamped(from, to, f)); });
}

Tween TweenManager::LocalMoveAxis(Transform& target, int axis, float to, float duration) {
    Vector3 start = target.LocalPosition();
    float from = axis == 0 ? start.x : (axis == 1 ? start.y : start.z);
    Transform* t = &target;
    return To(target.GetGameObject().Token(), t, duration, [t, axis, from, to](float f) {
        // The position is read afresh and one axis replaced, so tweens of other axes can run
        // alongside. From 2 to 10, f = 0.25 gives 4.
        Vector3 position = t->LocalPosition();
        float value = from + (to - from) * f;
        if (axis == 0) position.x = value;
        else if (axis == 1) position.y = value;
        else position.z = value;
        t->SetLocalPosition(position);
    });
}

// Blends between two orientations, so whole turns are lost: 370 degrees about an axis ends where
// 10 does.
Tween TweenManager::Rotate(Transform& target, Vector3 eulerTo, float duration) {
    Quaternion from = target.Rotation();
    Quaternion to = Quaternion::Euler(eulerTo);
    Transform* t = &target;
    return To(target.GetGameObject().Token(), t, duration,
              [t, from, to](float f) { t->SetRotation(Quaternion::SlerpUnclamped(from, to, f)); });
}

Tween TweenManager::LocalRotateBy(Transform& target, Vector3 eulerBy, float duration) {
    Quaternion from = target.LocalRotation();
    Transform* t = &target;
    // The angles are scaled before they become a quaternion, so whole turns are played out: 720
    // degrees about one axis stands at 360 when f is 0.5. Starting from the captured rotation each
    // time keeps rounding errors from adding up.
    return To(target.GetGameObject().Token(), t, duration,
              [t, from, eulerBy](float f) { t->SetLocalRotation(from * Quaternion::Euler(eulerBy * f)); });
}

Tween TweenManager::Scale(Transform& target, float to, float duration) {
    Vector3 from = target.LocalScale();
    Vector3 end{to, to, to};
    Transform* t = &target;
    return To(target.GetGameObject().Token(), t, duration,
              [t, from, end](float f) { t->SetLocalScale(Vector3::LerpUnclamped(from, end, f)); });
}

}  // namespace Vestrel::Engine
