// How a physics module plugs into the world.
//
// The world knows nothing of bodies or colliders. A physics module derives
// from PhysicsModule and is installed with World::SetPhysics; the world then
// drives it:
// - Step(fixedDelta) once per fixed step at frame order step 2, right after
//   that step's FixedUpdate hooks (and before routines waiting for the fixed
//   step resume). Integrate bodies, update contacts and deliver trigger and
//   collision hooks here, through GameObject::SendTriggerEnter/Exit and
//   SendCollisionEnter.
// - OnComponentEnabled for every component that becomes live (enabled on an
//   active object), after its enable hook; a module keeps the colliders and
//   bodies among them (dynamic_cast) as active.
// - OnComponentsDisabling with every component of one deactivation, disable
//   or destroy, before any disable hook of them runs, so that contact exits
//   are delivered before the disable hooks.
// - OnComponentDestroying for every component of a destroyed object (live or
//   not), after the disable hooks and before the destroy hooks; the component
//   stays valid for the call and must be forgotten.
// - OnPlacementChanged with an object whose layer was set, or whose world
//   pose may have changed while the module watched its transform (see
//   Transform::WatchPose), at once, from inside the call that changed it:
//   note what to read again, and change nothing.
// The module is destroyed with its world, after every object; no hook runs
// during teardown.
#pragma once

#include <span>

namespace Vestrel::Engine {

class Component;
class GameObject;

class PhysicsModule {
public:
    virtual ~PhysicsModule() = default;

    virtual void Step(float fixedDeltaSeconds) = 0;
    virtual void OnComponentEnabled(Component& /*component*/) {}
    virtual void OnComponentsDisabling(std::span<Component* const> /*components*/) {}
    virtual void OnComponentDestroying(Component& /*component*/) {}
    virtual void OnPlacementChanged(GameObject& /*object*/) {}
};

}  // namespace Vestrel::Engine
