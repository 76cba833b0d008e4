// A game object: a named node of the world's hierarchy that carries
// components. It has its own active flag (active-self) and is active in the
// hierarchy when it and all its ancestors are; a layer (0-31, its own, not
// inherited), one tag, and a flag to survive scene loads.
//
// Component look-ups go in add order and find classes and interfaces alike
// (any type the component converts to).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/world/component.h"
#include "engine/handles/life_token.h"
#include "engine/world/transform.h"

namespace Vestrel::Engine {

class GameObject {
public:
    static constexpr const char* DefaultTag = "Untagged";

    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& GetWorld() const { return _world; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Runs the hooks of every component whose live state changes (see World).
    void SetActive(bool active);

    int Layer() const { return _layer; }
    // Throws ArgumentException outside 0 to 31.
    void SetLayer(int layer);

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool SurvivesSceneLoads() const { return _survivesSceneLoads; }
    // True once Destroy has been asked for without delay, until the object is gone.
    bool IsDestroyPending() const { return _destroyPending; }

    // Adds a component; its hooks run as World describes.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component), Component::FrameHooksOf<T>());
        return result;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        AppendComponents(matches);
        return matches;
    }

    // This object first, then its descendants depth first in child order; only
    // objects active in the hierarchy unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const Transform* child : _transform.Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> matches;
        CollectInChildren<T>(matches, includeInactive);
        return matches;
    }

    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = &_transform; node != nullptr; node = node->Parent()) {
            if (T* found = node->GetGameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Contact delivery for the physics module: calls the hook on every live
    // component of this object, in add order. Components added during the
    // delivery are not called.
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);
    void SendCollisionEnter(Collider& other);

    const LifeTokenPtr& Token() const { return _token; }
    std::uint64_t CreationIndex() const { return _creationIndex; }

private:
    friend class Component;
    friend class Transform;
    friend class World;

    void Attach(std::unique_ptr<Component> component, FrameHooks frameHooks);
    // GetComponents, appended to `matches`.
    template <class T>
    void AppendComponents(std::vector<T*>& matches) const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& matches, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        AppendComponents(matches);
        for (const Transform* child : _transform.Children()) {
            child->GetGameObject().CollectInChildren<T>(matches, includeInactive);
        }
    }
    template <class Hook>
    void SendContact(Hook hook, Collider& other);

    World& _world;
    std::string _name;
    std::string _tag = DefaultTag;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    LifeTokenPtr _token = std::make_shared<LifeToken>();
    std::uint64_t _creationIndex = 0;
    std::size_t _listPosition = 0;  // in the world's object list
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _survivesSceneLoads = false;
    bool _destroyPending = false;
    bool _destroyed = false;
    // Its activity as the world's look-up marks last took it.
    bool _markedActive = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace Vestrel::Engine
