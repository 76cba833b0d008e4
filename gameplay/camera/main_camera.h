// The scene's follow camera. During play it trails the player boat at a
// fixed offset, closing a share of the distance on every physics step; for
// set pieces it leaves the boat and glides by tweens: to its start point when
// the game begins (following comes on when that move completes), to a post
// while an upgrade panel is open, to the barge's post when the barge is
// destroyed. It also keeps a saved pose to return to and can turn slowly
// toward a node.
//
// None of the `moved` callbacks is ever called. The two failures (no target
// at MoveToStartPoint, no saved pose at MoveToTempPosition) write an error
// line and change nothing.
//
// MoveToCameraPosiion does not complete the tweens still running on the
// camera: a post requested during the start glide lets the glide's
// completion switch following back on.
#pragma once

#include "engine/math/vector3.h"
#include "engine/routines/routine.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/core/action.h"
#include "gameplay/interfaces/i_camera.h"
#include "gameplay/interfaces/i_camera_target.h"

namespace Vestrel::Game {

class MainCamera : public Engine::Component, public ICamera {
public:
    static constexpr const char* NoTargetMessage = "Set Camera Target before use it";
    static constexpr const char* NoTempPositionMessage = "TempPosition is not set";
    // The look-at turn closes this many times the frame time per frame.
    static constexpr float LookAtRate = 3.0f;

    // ICamera
    Engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    void MoveToStartPoint(Action moved) override;
    void MoveToPosition(Engine::Transform& target, float duration, Action moved) override;
    void MoveToTempPosition(float duration, Action moved) override;
    // The target and the offset; following is not switched on.
    void SetTarget(ICameraTarget& target) override;
    void StartLookAtTarget(Engine::Transform& target) override;
    void StopLookAtTarget() override;

    // Following off; a move and a turn to the node's pose lasting `duration`.
    void MoveToCameraPosiion(Engine::Transform& target, float duration);
    // Following on at once; a turn back to the start rotation.
    void FollowTarget();
    void FollowTarget(ICameraTarget& target);
    static Engine::Vector3 GetFollowPosition(const ICameraTarget& target, Engine::Vector3 offset);

    // The follow step.
    void FixedUpdate() override;

    bool IsFollowing() const { return _canFollowing; }

    // Scene fields.
    Engine::Ref<Engine::Transform> _startPointPosition;
    // Euler degrees.
    Engine::Vector3 _startPointRotation;
    float _moveToStartPointDuration = 1.0f;
    // Share of the remaining distance closed per physics step, 0 to 1.
    float _followSmooth = 0.1f;
    Engine::Vector3 _followOffset;
    // Not read by the camera's code.
    Engine::Ref<Engine::Transform> _cameraPosiiton;

    // State.
    bool _canFollowing = false;
    Engine::Vector3 _offset;
    Engine::Ref<ICameraTarget> _target;
    Engine::RoutineHandle _lookingAtTarget;
    Engine::Vector3 _tempPosition;
    // Euler degrees.
    Engine::Vector3 _tempRotation;

private:
    // A turn to `euler` and a move to `position`, both lasting `duration`.
    void GlideTo(Engine::Vector3 position, Engine::Vector3 euler, float duration);
    void TurnToStartRotation();
    Engine::Routine LookAtTarget(Engine::Ref<Engine::Transform> target);
};

}  // namespace Vestrel::Game
