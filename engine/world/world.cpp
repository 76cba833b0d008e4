/*
 * Drives the life of game objects and components: creation, activation, the frame passes,
 * destruction and scene loads. State changes set flags first, copy them into the position marks
 * with Mark, and then run hooks through SyncComponent or DisableBatch, which read the flags to
 * decide what is due. Hooks may re-enter the world at nearly any point, so loops work on snapshots
 * or indexes and test flags again after a call. Destruction only flags and unlinks objects;
 * CompactLists later frees them and renumbers the lists, so list positions hold still while a pass
 * is walking them.
 */
#include "engine/world/world.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/saturating_int.h"
#include "engine/log/guarded_call.h"
#include "engine/settings/memory_settings_store.h"

namespace Vestrel::Engine {

World::World(std::uint64_t seed) : _random(seed), _settings(std::make_unique<MemorySettingsStore>()) {}

World::~World() {
    // Raised first so that RefreshActivation and SyncComponent return at once if a destructor run
    // by the clears below touches the hierarchy.
    _tearingDown = true;
    _routines.Clear();
    _tweens.Clear();
    // All tokens go dead before the first object is freed, so a destructor run by _objects.clear()
    // finds no token of another listed object still alive.
    for (auto& object : _objects) {
        if (object) object->_token->alive = false;
    }
    // The start queue and _components hold raw pointers into the objects, so they are emptied
    // before the objects that own those components.
    _startQueue.clear();
    _components.clear();
    _objects.clear();
    _physics.reset();
}

// The label names the hook and the object: Awake on an object called Door is reported as Awake of
// "Door". Callers set their flags before coming here, so a hook that fails still counts as having
// run.
template <class Hook>
void World::Call(Component& component, const char* name, Hook hook) {
    CallGuarded(
        _log, [&] { return std::string(name) + " of \"" + component.GetGameObject().Name() + "\""; },
        [&] { hook(component); });
}

// ---- objects -------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    object->_creationIndex = _nextObjectIndex++;
    GameObject& result = *object;
    // Keeps the rule that _objects[object._listPosition] is the object itself; the marks are
    // indexed by the same number.
    result._listPosition = _objects.size();
    _objects.push_back(std::move(object));
    // The marks must cover the new position before Mark writes to it at the end of this method.
    ResizeObjectMarks();
    if (parent != nullptr) {
        if (&parent->GetGameObject().GetWorld() != this) {
            throw Core::ArgumentException("A parent must belong to the same world.");
        }
        result._transform._parent = parent;
        parent->_children.push_back(&result._transform);
        // Copies the parent's state directly instead of going through RefreshActivation; the hooks
        // of components added later are decided in Attach.
        result._activeInHierarchy = parent->GetGameObject().ActiveInHierarchy();
        if (parent->GetGameObject()._destroyed) {
            // Born into a subtree being destroyed: it goes with it, without hooks.
            result._destroyed = true;
            result._token->alive = false;
            NoteDestroyed(result);
        }
    }
    // Comes last because it reads both the active and the destroyed flag, which the parent branch
    // may have changed.
    Mark(result);
    return result;
}

template <class Body>
void World::RunBuild(Body body) {
    BeginBuild();
    try {
        body();
    } catch (...) {
        // A build left open would make later Attach calls queue their components in it without
        // syncing them. Closing it also runs the hooks of whatever was built before the throw.
        EndBuild();
        throw;
    }
    EndBuild();
}

template <class Place>
GameObject& World::InstantiateAndPlace(const ObjectTemplate& objectTemplate, Transform* parent, Place place) {
    if (objectTemplate.IsEmpty()) throw Core::ArgumentException("The object template is empty.");
    GameObject* root = nullptr;
    RunBuild([&] {
        // Objects are held by unique_ptr, so this pointer stays good while Build adds more objects
        // and _objects reallocates.
        root = &CreateObject(objectTemplate.Name(), parent);
        objectTemplate.Build(*root);
        place(root->GetTransform());
    });
    return *root;
}

GameObject& World::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    return InstantiateAndPlace(objectTemplate, parent, [](Transform&) {});
}

GameObject& World::Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    return InstantiateAndPlace(objectTemplate, parent,
                               [&](Transform& root) { root.SetPositionAndRotation(position, rotation); });
}

// Builds nest as a stack: a template instantiated while another is being built gets its own list,
// and its hooks run when its own build ends, ahead of those of the outer one.
void World::BeginBuild() { _builds.emplace_back(); }

void World::EndBuild() {
    // The list is taken off the stack before any hook runs, because a hook may begin a build of
    // its own and grow _builds, and a component it adds must not land in this finished list.
    std::vector<Component*> built = std::move(_builds.back());
    _builds.pop_back();
    // All flags drop before the first hook, so a hook that activates another object of this build
    // can wake its components at once. The loop below then finds them awake and does not run Awake
    // twice.
    for (Component* component : built) component->_inBuild = false;
    for (Component* component : built) SyncComponent(*component);
}

// The object owns the component, while _components keeps a raw pointer in creation order for the
// frame passes. Hooks run now, at the end of the innermost build, or not at all when the object is
// already destroyed.
void World::Attach(GameObject& object, std::unique_ptr<Component> component, FrameHooks frameHooks) {
    Component& added = *component;
    added._gameObject = &object;
    added._frameHooks = frameHooks;
    added._creationIndex = _nextComponentIndex++;
    object._components.push_back(std::move(component));
    added._listPosition = _components.size();
    _components.push_back(&added);
    ResizeComponentMarks();
    bool holdsNewType = false;
    for (TypeHolders& type : _typeHolders) {
        if (!type.holds(added)) continue;
        // Moves for each matching component, even a second one on the same object, since
        // FindObjectsByType lists components and not objects.
        ++type.version;
        type.components.Set(added._listPosition, true);
        // Read before the Set below, which would make the object look like an old holder of the
        // type.
        holdsNewType = holdsNewType || !type.holders.Marked(object._listPosition);
        type.holders.Set(object._listPosition, true);
    }
    // Sets the active mark of the newly held types. The object's activity has not changed, so Mark
    // does not raise the versions a second time.
    if (holdsNewType) Mark(object);
    if (object._destroyed) {
        NoteDestroyed(added);
        return;
    }
    if (!_builds.empty()) {
        added._inBuild = true;
        _builds.back().push_back(&added);
        return;
    }
    SyncComponent(added);
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (object._destroyed) return;
    std::int64_t delay = Clock::ToTicks(delaySeconds);
    // The pending flag lets repeated requests queue the object once, and it also holds back start
    // hooks through DestroyPendingInHierarchy. A delayed request does not set it, so an object
    // waiting for its delay still starts and can be destroyed sooner by another call.
    if (delay <= 0) {
        if (object._destroyPending) return;
        object._destroyPending = true;
        _destroyQueue.emplace_back(object);
    } else {
        _delayedDestroys.push_back({Ref<GameObject>(object), Core::SaturatingAdd(_clock.TimeTicks(), delay)});
    }
}

// The flag sits on the root because PerformSceneLoad tests only roots. It stays with the root of
// the moment: an object later moved under another root is judged by that one.
void World::DontDestroyOnLoad(GameObject& object) { object.GetTransform().Root().GetGameObject()._survivesSceneLoads = true; }

GameObject* World::FindWithTag(std::string_view tag) const {
    return FirstActiveObject([&](GameObject& object) { return object.CompareTag(tag); });
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    // The test answers false for each object so that the search does not stop at the first match
    // and visits all active ones.
    FirstActiveObject([&](GameObject& object) {
        if (object.CompareTag(tag)) found.push_back(&object);
        return false;
    });
    return found;
}

GameObject* World::Find(std::string_view name) const {
    return FirstActiveObject([&](GameObject& object) { return object.Name() == name; });
}

// Must run after the object list changes size and before marks at the new positions are written.
void World::ResizeObjectMarks() {
    _activeObjects.Resize(_objects.size());
    for (TypeHolders& type : _typeHolders) {
        type.holders.Resize(_objects.size());
        type.active.Resize(_objects.size());
    }
}

void World::ResizeComponentMarks() {
    _liveWithUpdate.Resize(_components.size());
    _liveWithFixedUpdate.Resize(_components.size());
    for (TypeHolders& type : _typeHolders) type.components.Resize(_components.size());
}

// The index is built once per type and then kept current by Attach, Mark and CompactLists. The
// returned reference points into a vector, so the first look-up of another type may invalidate it;
// use it within one look-up.
const World::TypeHolders& World::HoldersOf(std::type_index type, bool (*holds)(const Component&)) const {
    // The current size is the slot the new entry is about to take: with two types indexed, the
    // third gets slot 2. For a known type the existing slot is kept.
    const auto [slot, added] = _typeHolderSlots.try_emplace(type, _typeHolders.size());
    if (added) {
        TypeHolders& made = _typeHolders.emplace_back(TypeHolders{holds, {}, {}, {}});
        made.components.Resize(_components.size());
        made.holders.Resize(_objects.size());
        made.active.Resize(_objects.size());
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            for (const auto& component : _objects[i]->_components) {
                if (!holds(*component)) continue;
                made.components.Set(component->_listPosition, true);
                // Inactive objects are recorded as holders too, so that Mark can set their active
                // mark when they are activated, without another walk.
                made.holders.Set(i, true);
            }
            made.active.Set(i, made.holders.Marked(i) && IsActive(*_objects[i]));
        }
    }
    return _typeHolders[slot->second];
}

// Returns a snapshot, which lets PerformSceneLoad destroy objects while going through it.
std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (object && !object->_destroyed && object->GetTransform().Parent() == nullptr) roots.push_back(object.get());
    }
    return roots;
}

// Destroyed objects that still wait in the list for CompactLists are not counted.
std::size_t World::ObjectCount() const {
    return static_cast<std::size_t>(std::count_if(_objects.begin(), _objects.end(), [](const auto& object) {
        return object && !object->_destroyed;
    }));
}

void World::SetSettings(std::unique_ptr<SettingsStore> settings) {
    // Settings() dereferences the pointer without a test, so null must not get in; the constructor
    // installs a store for the same reason.
    if (!settings) throw Core::ArgumentException("A world needs a settings store.");
    _settings = std::move(settings);
}

void World::SetSdk(std::unique_ptr<SdkServices> sdk) {
    if (!sdk) throw Core::ArgumentException("A world needs its SDK services.");
    _sdk = std::move(sdk);
}

// ---- activation ----------------------------------------------------------

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    // An explicit stack: a hierarchy may be deeper than the call stack.
    std::vector<Transform*> pending{&root._transform};
    while (!pending.empty()) {
        Transform* node = pending.back();
        pending.pop_back();
        out.push_back(&node->GetGameObject());
        // Children are pushed in reverse so that the first is popped first. A root with children A
        // and B, where A has a child A1, gives root, A, A1, B.
        pending.insert(pending.end(), node->_children.rbegin(), node->_children.rend());
    }
}

void World::OnHierarchyChanged(GameObject& object) { RefreshActivation(object); }

// Recomputes the flags of the whole subtree, then disables, ends routines and enables, in that
// order. No hook runs until all flags and marks are up to date, so the first hook already sees the
// final state.
void World::RefreshActivation(GameObject& root) {
    if (_tearingDown) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree) {
        Transform* parent = object->_transform._parent;
        // The parent's flag is already new here, because parents come first in the list.
        // Deactivating A therefore turns off its child B in the same pass, even though B's own
        // _activeSelf stays true.
        bool parentActive = parent == nullptr || parent->GetGameObject()._activeInHierarchy;
        object->_activeInHierarchy = parentActive && object->_activeSelf && !object->_destroyed;
        Mark(*object);
    }

    std::vector<Component*> disabling;
    for (GameObject* object : subtree) {
        if (object->_activeInHierarchy) continue;
        for (auto& component : object->_components) {
            if (component->_live) disabling.push_back(component.get());
        }
    }
    if (!disabling.empty()) DisableBatch(disabling);
    for (GameObject* object : subtree) {
        // Tested again because a disable hook may have reactivated the object, whose routines
        // should then go on.
        if (object->_activeInHierarchy) continue;
        // Goes by index and reads the size each time, since ending a routine can run code that
        // adds components to this object.
        for (std::size_t i = 0; i < object->_components.size(); ++i) _routines.StopAll(*object->_components[i]);
    }

    for (GameObject* object : subtree) {
        if (!object->_activeInHierarchy) continue;
        for (std::size_t i = 0; i < object->_components.size(); ++i) SyncComponent(*object->_components[i]);
    }
}

// Brings one component to the state its flags ask for, and does nothing if it is already there, so
// callers may repeat it freely. Awake needs only an active object; OnEnable also needs the
// component enabled, so a disabled component on an active object wakes without going live.
void World::SyncComponent(Component& component) {
    if (_tearingDown) return;
    GameObject& object = *component._gameObject;
    // A lambda rather than a stored value, because Awake may deactivate or destroy the object and
    // the answer is needed again afterwards.
    auto canWake = [&] { return object._activeInHierarchy && !object._destroyed && !component._inBuild; };
    if (!component._awoken && canWake()) {
        // Set before the call, so that a nested sync from inside Awake does not run Awake again.
        component._awoken = true;
        Call(component, "Awake", [](Component& c) { c.Awake(); });
    }
    bool shouldBeLive = component._awoken && component._enabled && canWake();
    if (shouldBeLive && !component._live) {
        component._live = true;
        Mark(component);
        Call(component, "OnEnable", [](Component& c) { c.OnEnable(); });
        // OnEnable may have switched the component off again, and so may the physics call; _live
        // is tested before each step so that a dead component is neither announced nor queued.
        if (component._live && _physics) _physics->OnComponentEnabled(component);
        if (component._live) QueueStart(component);
    } else if (!shouldBeLive && component._live) {
        DisableBatch({&component});
    }
}

void World::DisableBatch(const std::vector<Component*>& components) {
    // The whole batch goes out of the frame passes before any callback, so no callback sees it
    // half disabled.
    for (Component* component : components) {
        component->_live = false;
        Mark(*component);
    }
    if (_physics) _physics->OnComponentsDisabling(components);
    for (Component* component : components) {
        // A component that an earlier callback brought back to life is skipped.
        if (!component->_live) Call(*component, "OnDisable", [](Component& c) { c.OnDisable(); });
    }
}

void World::QueueStart(Component& component) {
    // _started limits Start to once in a component's life, and _startQueued limits it to one entry
    // in the queue however often it is enabled before then.
    if (component._started || component._startQueued) return;
    component._startQueued = true;
    _startQueue.push_back(&component);
}

// ---- frames --------------------------------------------------------------

void World::Step(float deltaSeconds) {
    if (_inFrame) throw Core::ArgumentException("World::Step cannot be called from inside a frame.");
    // Runs before _inFrame is raised, so a delta the clock rejects by throwing leaves the world
    // outside a frame.
    std::int64_t deltaTicks = _clock.BeginFrame(deltaSeconds);
    _inFrame = true;
    try {
        RunStarts();
        RunFixedSteps(deltaTicks);
        RunUpdates();
        _routines.ResumeFrame();
        _tweens.Advance(deltaTicks);
        _routines.ResumeEndOfFrame();
        ProcessDestroys(true);
        if (_pendingScene >= 0) {
            int scene = _pendingScene;
            // Cleared before the load, so that a LoadScene call made by the builder or a hook is
            // kept for the next frame instead of being wiped.
            _pendingScene = -1;
            PerformSceneLoad(scene);
        }
        // Runs once no pass is walking the lists, as it changes positions and frees objects.
        CompactLists();
    } catch (...) {
        // Without this reset, later calls to Step would be refused as nested.
        _inFrame = false;
        throw;
    }
    _inFrame = false;
}

void World::RunStarts() {
    // The size is read on each turn because a Start hook may enable components, which join the end
    // of this same queue.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* component = _startQueue[i];
        if (component == nullptr) continue;
        // Cleared even when the component is skipped below, so that one disabled before its start
        // is queued again when it is next enabled.
        component->_startQueued = false;
        if (component->_started || !component->_live || DestroyPendingInHierarchy(*component->_gameObject)) continue;
        component->_started = true;
        Call(*component, "Start", [](Component& c) { c.Start(); });
    }
    _startQueue.clear();
}

// Looks at the ancestors too, since destroying one takes the whole subtree: a pending grandparent
// holds back the start of its grandchild.
bool World::DestroyPendingInHierarchy(const GameObject& object) {
    for (const Transform* node = &object.GetTransform(); node != nullptr; node = node->Parent()) {
        if (node->GetGameObject()._destroyPending) return true;
    }
    return false;
}

template <class Hook>
void World::CallEachStarted(const PositionMarks& marks, const char* name, Hook hook) {
    // Each component is checked when it is reached: a hook earlier in the pass
    // may have changed it.
    marks.ForEach(_components.size(), [&](std::size_t i) {
        Component& component = *_components[i];
        // The marks cover only live components, not started ones, so one enabled during this
        // frame's passes is turned away here until its Start has run.
        if (component._live && component._started) Call(component, name, hook);
    });
}

void World::RunFixedSteps(std::int64_t deltaTicks) {
    // Time short of a full step carries over. With a 0.02 s step, 0.05 s of accumulated time runs
    // two steps and leaves 0.01 s for the next frame.
    _fixedAccumulator += deltaTicks;
    // Read once, so a hook that changes the fixed step alters the number of steps only from the
    // next frame on.
    std::int64_t step = _clock.FixedDeltaTicks();
    while (_fixedAccumulator >= step) {
        _fixedAccumulator -= step;
        _clock._inFixedStep = true;
        CallEachStarted(_liveWithFixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        if (_physics) _physics->Step(_clock.FixedDeltaTime());
        // Lowered before the routines resume: the flag covers the hooks and the physics step, not
        // the routines that wait for them.
        _clock._inFixedStep = false;
        _routines.ResumeAfterFixedStep();
    }
}

void World::RunUpdates() { CallEachStarted(_liveWithUpdate, "Update", [](Component& c) { c.Update(); }); }


// ---- destruction ---------------------------------------------------------

void World::ProcessDestroys(bool includeDelayed) {
    if (includeDelayed && !_delayedDestroys.empty()) {
        std::int64_t now = _clock.TimeTicks();
        std::vector<DelayedDestroy> due;
        std::erase_if(_delayedDestroys, [&](DelayedDestroy& entry) {
            // An entry whose object has already been destroyed by other means is dropped without
            // waiting for its tick.
            if (entry.object.IsEmpty()) return true;
            // An entry due exactly at the current tick is taken now.
            if (entry.dueTick > now) return false;
            due.push_back(entry);
            return true;
        });
        for (auto& entry : due) {
            // Due objects join the ordinary queue behind the immediate requests, and the pending
            // flag drops those already in it.
            if (GameObject* object = entry.object.Get()) Destroy(*object);
        }
    }
    // Destroy hooks may ask for further destroys; the loop goes round until none are left, so
    // these are carried out in the same call.
    while (!_destroyQueue.empty()) {
        // The queue is moved out first because hooks append to _destroyQueue, which would upset a
        // loop running over it.
        std::vector<Ref<GameObject>> queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& entry : queue) {
            // The handle reads empty when the object went earlier in this round, for instance
            // along with its parent.
            if (GameObject* object = entry.Get()) DestroyNow(*object);
        }
    }
}

void World::DestroyNow(GameObject& root) {
    if (root._destroyed) return;
    // The subtree is decided here, once; see World::CreateObject and Transform::SetParent.
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);

    // Deactivate the whole subtree, as a deactivation would.
    for (GameObject* object : subtree) {
        // The whole subtree is flagged before any hook, so nothing in it can wake or go live
        // again: SyncComponent refuses destroyed objects.
        object->_destroyed = true;
        object->_activeInHierarchy = false;
        Mark(*object);
        NoteDestroyed(*object);
    }
    std::vector<Component*> disabling;
    for (GameObject* object : subtree) {
        for (auto& component : object->_components) {
            if (component->_live) disabling.push_back(component.get());
        }
    }
    if (!disabling.empty()) DisableBatch(disabling);
    for (GameObject* object : subtree) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) _routines.StopAll(*object->_components[i]);
    }
    for (GameObject* object : subtree) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            if (_physics) _physics->OnComponentDestroying(component);
            // A component that was never awake gets no OnDestroy, though the physics module is
            // told about each one.
            if (component._awoken) Call(component, "OnDestroy", [](Component& c) { c.OnDestroy(); });
        }
    }
    if (Transform* parent = root._transform._parent) {
        // Only the root is cut from its parent; links inside the subtree stay until the objects
        // are freed.
        std::erase(parent->_children, &root._transform);
        root._transform._parent = nullptr;
    }
    // Handles are emptied after the hooks, so OnDestroy can still reach the objects of its subtree
    // through them.
    for (GameObject* object : subtree) object->_token->alive = false;
    // The objects stay in memory, out of every pass, until CompactLists.
}

// Keeps the lowest position noted: destroying the objects at 7 and then 3 leaves 3.
// NothingToCompact is the largest size_t, so the first real position replaces it.
void World::NoteDestroyed(const GameObject& object) {
    _compactObjectsFrom = std::min(_compactObjectsFrom, object._listPosition);
    for (const auto& component : object._components) NoteDestroyed(*component);
}

void World::NoteDestroyed(const Component& component) {
    _compactComponentsFrom = std::min(_compactComponentsFrom, component._listPosition);
}

// Components leave the lists first, then objects, and memory is freed last. Within each list the
// order is fixed: remove entries, move type marks by the old positions, resize, renumber.
void World::CompactLists() {
    if (_compactObjectsFrom == NothingToCompact && _compactComponentsFrom == NothingToCompact) return;
    // Only the entries from the first destroyed one on move: they and their
    // marks are renewed at once, before any destructor below can look at them.
    auto renumber = [this](auto& list, std::size_t from) {
        for (std::size_t i = from; i < list.size(); ++i) {
            list[i]->_listPosition = i;
            Mark(*list[i]);
        }
    };
    auto destroyed = [](const Component* component) { return component->_gameObject->_destroyed; };
    // The queue holds raw pointers, so entries of destroyed objects must go before those objects
    // are freed.
    std::erase_if(_startQueue, destroyed);
    const std::size_t componentsFrom =
        std::min(std::exchange(_compactComponentsFrom, NothingToCompact), _components.size());
    _components.erase(
        std::remove_if(_components.begin() + static_cast<std::ptrdiff_t>(componentsFrom), _components.end(), destroyed),
        _components.end());
    // With the entry at 1 removed from five, the one formerly at 2 now sits at 1 and copies the
    // mark from position 2. Resizing first could cut off old marks, and renumbering first would
    // lose the old positions.
    MoveTypeMarks(_components, componentsFrom, &TypeHolders::components);
    ResizeComponentMarks();
    renumber(_components, componentsFrom);
    // Routines a destroy hook started end with their components. Ending a
    // routine and freeing an object run destructors, which may create objects
    // (even destroyed ones, under a destroyed parent): nothing here holds a
    // position in the lists across them, and what they make waits for the
    // next compaction, components included.
    const std::size_t objectsFrom = std::min(std::exchange(_compactObjectsFrom, NothingToCompact), _objects.size());
    // Objects created while the routines below are being ended are appended past this point and
    // stay out of this compaction.
    const std::size_t objectsEnd = _objects.size();
    for (std::size_t i = objectsFrom; i < objectsEnd; ++i) {
        if (!_objects[i]->_destroyed) continue;
        for (std::size_t c = 0; c < _objects[i]->_components.size(); ++c) {
            _routines.StopAll(*_objects[i]->_components[c]);
        }
    }
    // Holds the removed objects until the lists and marks agree again, since their destructors may
    // call back into the world.
    std::vector<std::unique_ptr<GameObject>> freed;
    const auto first = _objects.begin() + static_cast<std::ptrdiff_t>(objectsFrom);
    const auto last = _objects.begin() + static_cast<std::ptrdiff_t>(objectsEnd);
    _objects.erase(std::remove_if(first, last,
                                  [&](std::unique_ptr<GameObject>& object) {
                                      if (!object->_destroyed) return false;
                                      freed.push_back(std::move(object));
                                      return true;
                                  }),
                   last);
    MoveTypeMarks(_objects, objectsFrom, &TypeHolders::holders);
    ResizeObjectMarks();
    renumber(_objects, objectsFrom);
    // What was noted meanwhile lies past objectsEnd, and so has moved up.
    if (_compactObjectsFrom != NothingToCompact) _compactObjectsFrom = std::min(_compactObjectsFrom, objectsFrom);
    freed.clear();
}

// ---- scenes --------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Negative numbers are reserved: -1 stands for no active and no pending scene. Registering an
    // index again replaces its scene.
    if (buildIndex < 0) throw Core::ArgumentException("A scene's build index is 0 or more.");
    if (!builder) throw Core::ArgumentException("A scene needs a builder.");
    _scenes[buildIndex] = {std::move(name), std::move(builder)};
}

void World::LoadScene(int buildIndex) {
    // Checked at the call, so a wrong index throws to the caller and not at the end of the frame.
    if (_scenes.find(buildIndex) == _scenes.end()) {
        throw Core::ArgumentException("No scene is registered under build index " + std::to_string(buildIndex) + ".");
    }
    if (_inFrame) {
        // The last request made in a frame wins.
        _pendingScene = buildIndex;
    } else {
        PerformSceneLoad(buildIndex);
        // Outside a frame the old scene's objects are freed before this returns, so plain
        // references to them must not be used afterwards.
        CompactLists();
    }
}

const std::string& World::ActiveSceneName() const {
    // Gives the returned reference something to bind to before the first load, when _activeScene
    // is -1 and matches no registered scene.
    static const std::string none;
    auto found = _scenes.find(_activeScene);
    return found == _scenes.end() ? none : found->second.first;
}

void World::PerformSceneLoad(int buildIndex) {
    for (GameObject* root : RootObjects()) {
        // Destroy hooks run before _activeScene changes, so they still see the scene they belong
        // to.
        if (!root->_survivesSceneLoads) DestroyNow(*root);
    }
    _activeScene = buildIndex;
    _clock.MarkLevelLoad();
    // References into a std::map survive insertions, so the builder may register other scenes
    // while it runs.
    const SceneBuilder& builder = _scenes.at(buildIndex).second;
    RunBuild([&] { builder(*this); });
    // Objects that destroyed themselves in their creation hooks go before any start hook.
    ProcessDestroys(false);
}

}  // namespace Vestrel::Engine
