// Weak handles to game objects, transforms and components (or any interface
// a component implements). A handle reads empty once its object is destroyed;
// using an empty handle through -> or * throws NullReferenceException.
// Handles compare by what they refer to, and every empty handle equals
// nullptr, so `handle == nullptr` is true for a destroyed object.
#pragma once

#include <cstddef>
#include <type_traits>

#include "core/errors.h"
#include "engine/world/component.h"
#include "engine/world/game_object.h"
#include "engine/handles/life_token.h"
#include "engine/world/transform.h"

namespace Vestrel::Engine {

namespace Detail {

template <class T>
LifeTokenPtr TokenOf(T& target) {
    using Plain = std::remove_const_t<T>;
    if constexpr (std::is_base_of_v<GameObject, Plain>) {
        return target.Token();
    } else if constexpr (std::is_base_of_v<Transform, Plain> || std::is_base_of_v<Component, Plain>) {
        return target.GetGameObject().Token();
    } else {
        // An interface: the component that implements it.
        auto* component = dynamic_cast<const Component*>(&target);
        if (component == nullptr) {
            throw Core::ArgumentException("A handle needs a game object, a transform or a component.");
        }
        return component->GetGameObject().Token();
    }
}

// The address of the whole object behind a pointer, so that handles of two
// types (a component and one of its interfaces) to one object compare equal.
template <class T>
const void* IdentityOf(T* target) {
    if (target == nullptr) return nullptr;
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(target);
    } else {
        return static_cast<const void*>(target);
    }
}

}  // namespace Detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : _token(Detail::TokenOf(target)), _target(&target) {}
    Ref(T* target) {
        if (target != nullptr) {
            _token = Detail::TokenOf(*target);
            _target = target;
        }
    }
    // From a handle of a derived type.
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : _token(other.Token()), _target(other.Get()) {}

    // The target, or nullptr once it is destroyed.
    T* Get() const { return _token && _token->alive ? _target : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() {
        _token.reset();
        _target = nullptr;
    }

    // The same target seen as U (a class or interface), empty when it is not a U.
    template <class U>
    Ref<U> As() const {
        T* target = Get();
        if (target == nullptr) return {};
        return Ref<U>(dynamic_cast<U*>(target));
    }

    const LifeTokenPtr& Token() const { return _token; }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return Detail::IdentityOf(a.Get()) == Detail::IdentityOf(b.Get());
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T& Checked() const {
        T* target = Get();
        if (target == nullptr) throw Core::NullReferenceException("The object of this handle has been destroyed or was never set.");
        return *target;
    }

    LifeTokenPtr _token;
    T* _target = nullptr;
};

}  // namespace Vestrel::Engine
