// The world: one headless, deterministic simulation. It owns every game
// object and the services the game runs on (clock, routines, tweens, random
// numbers, log, input axes, settings store, SDK stand-ins, scenes, and an
// optional physics module). Nothing here is global: a second World in the
// same process is independent.
//
// One frame, World::Step(dt), in order:
//  1. Start hooks that are due, in the order the components were first
//     enabled; components enabled by a start hook start in the same step.
//  2. Physics steps from accumulated scaled time (fixed step, 0.02 s by
//     default; a frame adds at most the clock's MaximumDeltaTime). For each
//     step: FixedUpdate hooks, then PhysicsModule::Step, then routines
//     waiting for the fixed step.
//  3. Update hooks.
//  4. Step routines resume (in start order).
//  5. Tweens advance (in creation order); then routines waiting for the end
//     of the frame.
//  6. Destroys that are due.
//  7. A requested scene load.
// Hooks of steps 2 and 3 run over components in creation order, and only for
// live components that have started. Components created during a step join
// from the next one.
//
// Builds: Instantiate and scene loads create their objects first and run the
// creation (Awake) and enable hooks of the new active parts at the end, inside
// the call; start hooks follow at step 1 of the next frame. Outside a build,
// AddComponent on an active object runs the component's hooks at once.
//
// Activation: deactivating an object tells the physics module first (contact
// exits), then runs disable hooks over the subtree (depth first, components in
// add order) and ends the routines of its components. Activating runs pending
// creation hooks and enable hooks the same way; start hooks follow at step 1.
//
// Destroy happens at step 6 (or after a number of scaled seconds), is
// idempotent, deactivates the subtree as above, then runs destroy hooks;
// handles read empty from then on, and the subtree's tweens are dropped
// without completions. Objects asked to be destroyed without delay receive no
// start hook.
//
// Callbacks may change what is calling them. A hook, a routine step or
// condition, or a tween callback runs on storage that stays alive until it
// returns: it may stop its own routine, kill or complete its own tween, call
// KillAll, CompleteAll or Clear, and deactivate or destroy its own object;
// whatever it ends goes once the call has returned. The subtree a destroy
// takes is decided once, when it starts: an object created under a destroyed
// object (by a destroy hook, say) is destroyed with it and gets no hooks; a
// destroyed object cannot be moved in the hierarchy nor take children
// (ArgumentException); a child moved out before the destroy starts is not
// part of it. Destroyed objects are freed at the end of the frame.
//
// An exception of any type thrown by a hook, routine step or condition, or
// tween callback is written to the log as an error and the frame goes on; the
// routine or tween it came from ends.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/input/input_axes.h"
#include "engine/log/log_sink.h"
#include "engine/random/random.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/sdk/sdk_services.h"
#include "engine/settings/settings_store.h"
#include "engine/time/clock.h"
#include "engine/tweens/tween_manager.h"
#include "engine/world/game_object.h"
#include "engine/world/object_template.h"
#include "engine/world/physics_module.h"
#include "engine/world/position_marks.h"
#include "engine/world/ref.h"

namespace Vestrel::Engine {

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    // A world with an in-memory settings store and the random generator seeded with `seed`.
    explicit World(std::uint64_t seed = 0);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Tears everything down without running hooks.
    ~World();

    // Objects
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the template's subtree under parent (nullptr: at the root) and
    // runs its creation and enable hooks before returning its root.
    GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    GameObject& Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // At step 6 of this frame, or once delaySeconds of scaled time have passed.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    // Keeps the object's root, and so the object, alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Look-ups over objects active in the hierarchy, in creation order. Those
    // by type find the components (enabled or not) that convert to T, each
    // object's in add order, and visit only the active objects that hold one.
    template <class T>
    T* FindAnyObjectByType() const {
        const TypeHolders& type = HoldersOf<T>();
        const std::size_t first = type.active.Next(0, _objects.size());
        return first < _objects.size() ? FirstHeld<T>(type, *_objects[first]) : nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsByType() const {
        std::vector<T*> found;
        const TypeHolders& type = HoldersOf<T>();
        type.active.ForEach(_objects.size(), [&](std::size_t i) {
            for (const auto& component : _objects[i]->_components) {
                if (type.components.Marked(component->_listPosition)) found.push_back(Held<T>(*component));
            }
        });
        return found;
    }
    // A number that moves whenever FindObjectsByType<T>() may come to return
    // another list (a component that converts to T added, an object holding
    // one activated, deactivated or destroyed) and holds while it cannot, so
    // that a caller may keep the list, and what it read from it, as long as
    // the number holds. A moved or compacted object changes nothing.
    template <class T>
    std::uint64_t ObjectsByTypeVersion() const {
        return HoldersOf<T>().version;
    }
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    // Root objects not yet destroyed, in creation order.
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const;

    // Frames
    void Step(float deltaSeconds);
    bool InFrame() const { return _inFrame; }

    // Scenes: builders registered by build index. LoadScene inside a frame is
    // carried out at step 7; outside a frame, at once. A load destroys every
    // object not kept by DontDestroyOnLoad (running their hooks), builds the
    // scene, runs its creation and enable hooks; start hooks come at step 1.
    // The time scale is kept; the time since level load starts again.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    void LoadScene(int buildIndex);
    int ActiveSceneIndex() const { return _activeScene; }
    const std::string& ActiveSceneName() const;

    // Services
    Clock& Time() { return _clock; }
    const Clock& Time() const { return _clock; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }
    Random& Rng() { return _random; }
    LogSink& Log() { return _log; }
    InputAxes& Input() { return _input; }
    SettingsStore& Settings() { return *_settings; }
    void SetSettings(std::unique_ptr<SettingsStore> settings);
    // The analytics and social SDK stand-ins with their journal, today's date and reachability.
    SdkServices& Sdk() { return *_sdk; }
    void SetSdk(std::unique_ptr<SdkServices> sdk);
    PhysicsModule* Physics() const { return _physics.get(); }
    void SetPhysics(std::unique_ptr<PhysicsModule> physics) { _physics = std::move(physics); }

    // One recorded component per type, for scene singletons.
    Ref<Component>& SingletonRecord(std::type_index type) { return _singletons[type]; }

    // Builds (used by Instantiate and scene loads): objects and components made
    // between BeginBuild and EndBuild get their hooks at EndBuild.
    void BeginBuild();
    void EndBuild();

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    struct DelayedDestroy {
        Ref<GameObject> object;
        std::int64_t dueTick;
    };

    // The components of one type and the objects that hold them, kept from
    // the first look-up of that type on.
    struct TypeHolders {
        bool (*holds)(const Component&);  // the component converts to the type
        PositionMarks components;         // those that do, by component list position
        PositionMarks holders;            // their objects, by object list position, active or not
        PositionMarks active;             // those active in the hierarchy
        // Moves with every change of what a look-up of the type finds.
        std::uint64_t version = 0;
    };

    // The first object active in the hierarchy, in creation order, for which
    // test(object) holds; visits only active objects.
    template <class Test>
    GameObject* FirstActiveObject(Test test) const {
        const std::size_t found = _activeObjects.FirstWhere(_objects.size(), [&](std::size_t i) { return test(*_objects[i]); });
        return found < _objects.size() ? _objects[found].get() : nullptr;
    }
    // Keep the marks in step with an object's activity and a component's life.
    void Mark(GameObject& object) {
        const bool active = IsActive(object);
        const bool changed = active != std::exchange(object._markedActive, active);
        _activeObjects.Set(object._listPosition, active);
        for (TypeHolders& type : _typeHolders) {
            const bool holds = type.holders.Marked(object._listPosition);
            type.active.Set(object._listPosition, active && holds);
            if (changed && holds) ++type.version;
        }
    }
    static bool IsActive(const GameObject& object) { return object._activeInHierarchy && !object._destroyed; }
    // Sizes every mark over objects to the object list.
    void ResizeObjectMarks();
    template <class T>
    const TypeHolders& HoldersOf() const {
        return HoldersOf(typeid(T), [](const Component& component) {
            if constexpr (std::is_base_of_v<T, Component>) {
                return true;
            } else {
                return dynamic_cast<const T*>(&component) != nullptr;
            }
        });
    }
    // The marks of `type`, made by a walk over every object the first time
    // `type` is asked for.
    const TypeHolders& HoldersOf(std::type_index type, bool (*holds)(const Component&)) const;
    // A component marked as converting to T, as a T: a class derived from
    // Component by a plain cast, an interface by a cross cast.
    template <class T>
    static T* Held(Component& component) {
        if constexpr (requires(Component* from) { static_cast<T*>(from); }) {
            return static_cast<T*>(&component);
        } else {
            return dynamic_cast<T*>(&component);
        }
    }
    template <class T>
    static T* FirstHeld(const TypeHolders& type, const GameObject& object) {
        for (const auto& component : object._components) {
            if (type.components.Marked(component->_listPosition)) return Held<T>(*component);
        }
        return nullptr;
    }
    // After a compaction, each entry of `list` from `from` on takes the type
    // marks of its old position: every entry moves to a position at or below
    // its old one and in list order, so no mark is written over before it
    // has been read. Runs before the entries are renumbered.
    template <class List>
    void MoveTypeMarks(const List& list, std::size_t from, PositionMarks TypeHolders::*marks) {
        for (std::size_t i = from; i < list.size(); ++i) {
            for (TypeHolders& type : _typeHolders) (type.*marks).Set(i, (type.*marks).Marked(list[i]->_listPosition));
        }
    }
    void Mark(const Component& component) {
        _liveWithUpdate.Set(component._listPosition, component._live && component._frameHooks.update);
        _liveWithFixedUpdate.Set(component._listPosition, component._live && component._frameHooks.fixedUpdate);
    }
    // Sizes every mark over components to the component list.
    void ResizeComponentMarks();
    void Attach(GameObject& object, std::unique_ptr<Component> component, FrameHooks frameHooks);
    void OnHierarchyChanged(GameObject& object);
    void RefreshActivation(GameObject& root);
    void SyncComponent(Component& component);
    void DisableBatch(const std::vector<Component*>& components);
    void QueueStart(Component& component);
    void RunStarts();
    static bool DestroyPendingInHierarchy(const GameObject& object);
    void RunFixedSteps(std::int64_t deltaTicks);
    void RunUpdates();
    // Runs hook `name` on every live, started component among `marks`, in
    // creation order; those created during the pass join from the next one.
    template <class Hook>
    void CallEachStarted(const PositionMarks& marks, const char* name, Hook hook);
    void ProcessDestroys(bool includeDelayed);
    void DestroyNow(GameObject& root);
    void PerformSceneLoad(int buildIndex);
    // Destroyed objects and their components leave the lists at the next compaction.
    void NoteDestroyed(const GameObject& object);
    void NoteDestroyed(const Component& component);
    void CompactLists();
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
    template <class Hook>
    void Call(Component& component, const char* name, Hook hook);
    // Runs body between BeginBuild and EndBuild; the build ends even if body throws.
    template <class Body>
    void RunBuild(Body body);
    // Instantiate's work: place(root transform) runs inside the build, before any hook.
    template <class Place>
    GameObject& InstantiateAndPlace(const ObjectTemplate& objectTemplate, Transform* parent, Place place);

    Clock _clock;
    LogSink _log;
    RoutineScheduler _routines{_clock, _log};
    TweenManager _tweens{_clock, _log};
    Random _random;
    InputAxes _input;
    std::unique_ptr<SettingsStore> _settings;
    std::unique_ptr<SdkServices> _sdk = std::make_unique<SdkServices>(_clock);
    std::unique_ptr<PhysicsModule> _physics;

    std::vector<std::unique_ptr<GameObject>> _objects;   // creation order; destroyed ones until CompactLists
    std::vector<Component*> _components;                 // creation order; destroyed ones until CompactLists
    // Which objects are active in the hierarchy, and which components are live
    // with an Update or a FixedUpdate of their own, by list position: the
    // frame's passes and the look-ups walk only these.
    PositionMarks _activeObjects;
    PositionMarks _liveWithUpdate;
    PositionMarks _liveWithFixedUpdate;
    // The holders of each type looked up so far. A look-up is const to its
    // callers; the index it builds on first use is kept here.
    mutable std::vector<TypeHolders> _typeHolders;
    mutable std::unordered_map<std::type_index, std::size_t> _typeHolderSlots;
    // The first positions a compaction has to look at.
    static constexpr std::size_t NothingToCompact = static_cast<std::size_t>(-1);
    std::size_t _compactObjectsFrom = NothingToCompact;
    std::size_t _compactComponentsFrom = NothingToCompact;
    std::vector<Component*> _startQueue;
    std::vector<std::vector<Component*>> _builds;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::unordered_map<std::type_index, Ref<Component>> _singletons;
    std::map<int, std::pair<std::string, SceneBuilder>> _scenes;

    std::uint64_t _nextObjectIndex = 1;
    std::uint64_t _nextComponentIndex = 1;
    std::int64_t _fixedAccumulator = 0;
    int _activeScene = -1;
    int _pendingScene = -1;
    bool _inFrame = false;
    bool _tearingDown = false;
};

}  // namespace Vestrel::Engine
