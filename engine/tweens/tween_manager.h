// Tweens: values of a target driven from a start to an end over a number of
// scaled seconds, advanced at frame order step 5 in creation order.
//
// - The start value is taken when the tween is created; a tween created
//   during a frame first advances in the next frame.
// - Every tween eases with DefaultEase unless SetEase says otherwise.
// - Loops: SetLoops(n, LoopType::Yoyo) plays n legs, every second one
//   backwards; n = -1 loops for ever. A finished tween shows its final value
//   (the start value after an even number of yoyo legs), then fires its
//   completion once.
// - Complete snaps to the final value and fires the completion; Kill drops the
//   tween without it. CompleteAll(target) completes a target's tweens in
//   creation order.
// - A tween whose target object has been destroyed is dropped silently: no
//   final value, no completion.
// - A callback runs on storage that stays alive until it returns: an update
//   or completion may kill or complete its own tween, call KillAll,
//   CompleteAll or Clear, or create tweens; the callbacks of a tween ended
//   meanwhile are dropped once the call has returned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/tweens/ease.h"
#include "engine/handles/generational_slots.h"
#include "engine/handles/life_token.h"

namespace Vestrel::Engine {

class Clock;
class LogSink;
class MeshRenderer;
class Transform;
class TweenManager;

enum class LoopType : std::uint8_t { Restart, Yoyo };

// A handle to one tween; every call on a finished tween does nothing.
class Tween {
public:
    Tween() = default;
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    void Kill();
    void Complete();
    bool IsActive() const;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : _manager(manager), _slot(slot), _generation(generation) {}
    TweenManager* _manager = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

class TweenManager {
public:
    TweenManager(const Clock& clock, LogSink& log) : _clock(clock), _log(log) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The target tweens below are built on To; those of a transform are
    // defined in engine/world/transform_tweens.cpp, the material colour in
    // engine/render/material_color_tween.cpp.

    // World position to `to`.
    Tween Move(Transform& target, Vector3 to, float duration);
    // One local axis (0 x, 1 y, 2 z) to `to`.
    Tween LocalMoveAxis(Transform& target, int axis, float to, float duration);
    Tween LocalMoveX(Transform& target, float to, float duration) { return LocalMoveAxis(target, 0, to, duration); }
    Tween LocalMoveY(Transform& target, float to, float duration) { return LocalMoveAxis(target, 1, to, duration); }
    Tween LocalMoveZ(Transform& target, float to, float duration) { return LocalMoveAxis(target, 2, to, duration); }
    // World rotation to the Euler angles `to`, along the shorter arc.
    Tween Rotate(Transform& target, Vector3 eulerTo, float duration);
    // Local rotation turned by `eulerBy` relative to where it starts; may pass a full turn.
    Tween LocalRotateBy(Transform& target, Vector3 eulerBy, float duration);
    // Local scale to (to, to, to).
    Tween Scale(Transform& target, float to, float duration);
    // The colour property `property` of the renderer's own material to `to`.
    Tween MaterialColor(MeshRenderer& target, std::string property, Color to, float duration);
    // A general tween: apply(t) is called with the eased fraction; it lives
    // while `token` does, and `targetKey` identifies it for CompleteAll/KillAll.
    Tween To(LifeTokenPtr token, const void* targetKey, float duration, std::function<void(float)> apply);

    // Completes every tween of the target, in creation order; returns how many.
    int CompleteAll(const void* targetKey);
    // Kills every tween of the target without completion; returns how many.
    int KillAll(const void* targetKey);
    // Tweens neither finished nor dropped.
    std::size_t ActiveCount() const { return _slots.LiveCount(); }

    // Frame order step 5.
    void Advance(std::int64_t deltaTicks);
    void Clear();

private:
    friend class Tween;

    struct Slot {
        LoopType loopType = LoopType::Restart;
        Ease ease = DefaultEase;
        int loops = 1;
        std::int64_t durationTicks = 0;
        std::int64_t endTicks = 0;  // where the last loop ends; endless loops never get there
        std::int64_t elapsedTicks = 0;
        std::int64_t createdFrame = 0;
        const void* targetKey = nullptr;
        LifeTokenPtr token;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
    };
    Slot* Find(std::uint32_t slot, std::uint32_t generation);
    float Fraction(const Slot& slot, std::int64_t elapsed) const;
    float FinalFraction(const Slot& slot) const;
    void Finish(std::uint32_t slot, bool complete);

    const Clock& _clock;
    LogSink& _log;
    GenerationalSlots<Slot, std::deque> _slots;  // a deque keeps slots in place while an apply creates tweens
};

}  // namespace Vestrel::Engine
