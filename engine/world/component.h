// The base of everything that lives on a game object and receives the
// world's hooks.
//
// Hooks, and when the world calls them:
// - Awake: once, when the component first becomes part of an active object
//   (inside AddComponent for an active object outside a build, at the end of
//   Instantiate or of a scene build, or when its object is first activated).
// - OnEnable / OnDisable: each time the component becomes live (enabled, on
//   an object active in the hierarchy) and stops being live.
// - Start: once, before the first frame or physics-step hook, at frame order
//   step 1 of the next frame (see World).
// - Update: every frame (step 3); FixedUpdate: every physics step (step 2).
// - OnTriggerEnter / OnTriggerExit / OnCollisionEnter: delivered by the
//   physics module with the other collider.
// - OnDestroy: once, when the object is destroyed, if Awake ran.
// Only live components receive Update, FixedUpdate and contact hooks.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/routines/routine.h"
#include "engine/routines/routine_owner.h"

namespace Vestrel::Engine {

class Collider;
class GameObject;
class Transform;
class World;

// Which of the per-frame hooks a component class has of its own. A class
// that keeps Component's empty Update or FixedUpdate is passed over by that
// pass (a live coin that only waits to be picked up costs the frame nothing).
struct FrameHooks {
    bool update = true;
    bool fixedUpdate = true;
};

class Component : public RoutineOwner {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its enable hook delivered.
    bool IsActiveAndEnabled() const { return _live; }

    // Starts a step routine owned by this component: it runs at once up to its
    // first wait. On an inactive object nothing runs and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    // A class keeps the empty hook when its name finds Component's own;
    // anything else (an override, or a name that cannot be told) counts as a hook.
    template <class T>
    static constexpr FrameHooks FrameHooksOf() {
        return {!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; },
                !requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; }};
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    std::uint64_t _creationIndex = 0;
    std::size_t _listPosition = 0;  // in the world's component list
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    bool _inBuild = false;  // added during a build whose hooks have not run yet
    FrameHooks _frameHooks;
};

}  // namespace Vestrel::Engine
