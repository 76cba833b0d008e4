/*
 * Passes a component's requests on to its game object and that object's world. The object pointer
 * is null until the component is attached, so a derived constructor cannot use these methods.
 */
#include "engine/world/component.h"

#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

World& Component::GetWorld() const { return _gameObject->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again does not reach the world.
    if (_enabled == enabled) return;
    _enabled = enabled;
    GetWorld().SyncComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's state is tested, so a disabled component on an active object can still
    // start routines.
    if (!_gameObject->ActiveInHierarchy() || _gameObject->_destroyed) {
        GetWorld().Log().Warning("A step routine cannot start on the inactive object \"" + _gameObject->Name() +
                                 "\".");
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

}  // namespace Vestrel::Engine
