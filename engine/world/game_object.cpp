/*
 * Carries out the state changes and contact calls of a game object. Activation and new components
 * are handed to the world, a layer change is reported to the physics module when one is installed,
 * and contact hooks run on the object's own live components.
 */
#include "engine/world/game_object.h"

#include "core/errors.h"
#include "engine/log/guarded_call.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

GameObject::GameObject(World& world, std::string name) : _world(world), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    _world.RefreshActivation(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw Core::ArgumentException("A layer is a number from 0 to 31.");
    _layer = layer;
    if (PhysicsModule* physics = _world.Physics()) physics->OnPlacementChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, FrameHooks frameHooks) {
    _world.Attach(*this, std::move(component), frameHooks);
}

template <class Hook>
void GameObject::SendContact(Hook hook, Collider& other) {
    // Components are reached by index, since a hook may grow the list and move its storage. With
    // three at the start and one added by a hook, i still stops at 3; the size test covers a list
    // that got shorter.
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count && i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (!component._live) continue;
        CallGuarded(
            _world.Log(), [this] { return "a contact hook of \"" + _name + "\""; },
            [&] { (component.*hook)(other); });
    }
}

void GameObject::SendTriggerEnter(Collider& other) { SendContact(&Component::OnTriggerEnter, other); }

void GameObject::SendTriggerExit(Collider& other) { SendContact(&Component::OnTriggerExit, other); }

void GameObject::SendCollisionEnter(Collider& other) { SendContact(&Component::OnCollisionEnter, other); }

}  // namespace Vestrel::Engine
