/*
 * Moves the camera in two ways: a follow step run on physics steps while _canFollowing is set, and
 * position and rotation tweens for moves to a given pose. SetTarget supplies both the target and
 * the offset that the follow step reads, so it has to run before following has any effect.
 * MoveToPosition saves the pose that MoveToTempPosition later draws on. The look-at routine is
 * independent of the flag: it changes only the rotation and has its own start and stop.
 */
#include "gameplay/camera/main_camera.h"

#include <algorithm>

#include "engine/math/quaternion.h"
#include "engine/world/world.h"

namespace Vestrel::Game {

namespace {

// Below this squared length the saved position counts as never set.
constexpr float UnsetPositionSqrLength = 9.99999944e-11f;

}  // namespace

void MainCamera::SetTarget(ICameraTarget& target) {
    _target = Engine::Ref<ICameraTarget>(target);
    // A copy: later changes to _followOffset reach the follow step only through another SetTarget
    // call.
    _offset = _followOffset;
}

void MainCamera::MoveToStartPoint(Action /*moved*/) {
    if (_target.IsEmpty()) {
        GetWorld().Log().Error(NoTargetMessage);
        return;
    }
    Engine::TweenManager& tweens = GetWorld().Tweens();
    TurnToStartRotation();
    // The completion runs frames later, so it holds a handle, which reads empty once the camera is
    // destroyed.
    Engine::Ref<MainCamera> self(*this);
    tweens.Move(GetTransform(), _startPointPosition->Position(), _moveToStartPointDuration).OnComplete([self] {
        if (MainCamera* camera = self.Get()) camera->_canFollowing = true;
    });
}

void MainCamera::MoveToPosition(Engine::Transform& target, float duration, Action /*moved*/) {
    _canFollowing = false;
    Engine::Transform& own = GetTransform();
    // Read before CompleteAll, so tweens finished by that call cannot alter the saved pose.
    _tempPosition = own.Position();
    _tempRotation = own.EulerAngles();
    GetWorld().Tweens().CompleteAll(&own);
    GlideTo(target.Position(), target.EulerAngles(), duration);
}

void MainCamera::MoveToTempPosition(float duration, Action /*moved*/) {
    // A pose saved within about 0.00001 units of the origin also counts as unset.
    if (_tempPosition.SqrMagnitude() < UnsetPositionSqrLength) {
        GetWorld().Log().Error(NoTempPositionMessage);
        return;
    }
    _canFollowing = false;
    Engine::Transform& own = GetTransform();
    GetWorld().Tweens().CompleteAll(&own);
    // Only the height is restored: x and z stay where the camera is now.
    const Engine::Vector3 now = own.Position();
    GlideTo({now.x, _tempPosition.y, now.z}, _tempRotation, duration);
}

void MainCamera::MoveToCameraPosiion(Engine::Transform& target, float duration) {
    _canFollowing = false;
    GlideTo(target.Position(), target.EulerAngles(), duration);
}

void MainCamera::FollowTarget() {
    _canFollowing = true;
    TurnToStartRotation();
}

void MainCamera::FollowTarget(ICameraTarget& target) {
    FollowTarget();
    SetTarget(target);
}

Engine::Vector3 MainCamera::GetFollowPosition(const ICameraTarget& target, Engine::Vector3 offset) {
    return target.GetTransform().Position() + offset;
}

void MainCamera::GlideTo(Engine::Vector3 position, Engine::Vector3 euler, float duration) {
    Engine::TweenManager& tweens = GetWorld().Tweens();
    tweens.Rotate(GetTransform(), euler, duration);
    tweens.Move(GetTransform(), position, duration);
}

void MainCamera::TurnToStartRotation() {
    // Half the move's time: with a duration of 1 s the turn is done after 0.5 s.
    GetWorld().Tweens().Rotate(GetTransform(), _startPointRotation, _moveToStartPointDuration * 0.5f);
}

void MainCamera::FixedUpdate() {
    if (!_canFollowing) return;
    const ICameraTarget* target = _target.Get();
    // A destroyed target counts as not alive: the camera stays where it is.
    if (target == nullptr || !target->IsAlive()) return;
    Engine::Transform& own = GetTransform();
    const Engine::Vector3 position = own.Position();
    const Engine::Vector3 goal = GetFollowPosition(*target, _offset);
    // A share above 1 would overshoot the goal. At 0.1, a gap of 10 to a resting target shrinks to
    // 9, then 8.1.
    const float share = std::clamp(_followSmooth, 0.0f, 1.0f);
    own.SetPosition(position + (goal - position) * share);
}

void MainCamera::StartLookAtTarget(Engine::Transform& target) {
    // Ends the previous routine first, so two never turn the camera toward different nodes.
    StopLookAtTarget();
    _lookingAtTarget = StartRoutine(LookAtTarget(Engine::Ref<Engine::Transform>(target)));
}

void MainCamera::StopLookAtTarget() {
    if (_lookingAtTarget.IsEmpty()) return;
    StopRoutine(_lookingAtTarget);
    _lookingAtTarget = {};
}

Engine::Routine MainCamera::LookAtTarget(Engine::Ref<Engine::Transform> target) {
    // Ends when the node is destroyed; otherwise it runs until stopped.
    while (const Engine::Transform* node = target.Get()) {
        Engine::Transform& own = GetTransform();
        const Engine::Vector3 direction = (node->Position() - own.Position()).Normalized();
        const Engine::Quaternion look = Engine::Quaternion::LookRotation(direction);
        // A 0.02 s frame gives a share of 0.06 of the remaining turn, so the turn slows as it
        // nears the node.
        own.SetRotation(Engine::Quaternion::Slerp(own.Rotation(), look, GetWorld().Time().DeltaTime() * LookAtRate));
        co_await Engine::NextFrame();
    }
}

}  // namespace Vestrel::Game
