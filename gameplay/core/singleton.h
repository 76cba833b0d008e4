// The base of components that exist once per scene, reached through
// Instance. A component declares itself a Singleton of its own type:
//   class Analytics : public Singleton<Analytics> { ... };
//
// The recorded instance is kept per world and per type, as a weak handle, so
// it reads empty once its object is destroyed (a scene reload destroys a
// carrier without dontDestroy).
//
// Creation hook: when nothing live is recorded, or the record is this very
// component (Instance found it before its own creation hook ran), it records
// itself and, with dontDestroy set, becomes a root object that survives scene
// loads. Otherwise another instance is recorded and this component's whole
// object is destroyed. A derived class that overrides Awake calls
// Singleton<T>::Awake() first.
#pragma once

#include <typeindex>

#include "engine/world/world.h"
#include "gameplay/core/type_name.h"

namespace Vestrel::Game {

template <class T>
class Singleton : public Engine::Component {
public:
    // The recorded instance: found among the active objects of the world, or
    // made on a new object named after T (its creation hook runs in the call).
    static T& Instance(Engine::World& world) {
        Engine::Ref<Engine::Component>& record = world.SingletonRecord(typeid(T));
        if (record.IsEmpty()) {
            if (T* existing = world.FindAnyObjectByType<T>()) record = Engine::Ref<Engine::Component>(existing);
        }
        if (record.IsEmpty()) {
            Engine::GameObject& carrier = world.CreateObject(PlainTypeName<T>());
            T& created = carrier.AddComponent<T>();
            record = Engine::Ref<Engine::Component>(&created);
        }
        return static_cast<T&>(*record);
    }

    void Awake() override {
        Engine::World& world = GetWorld();
        Engine::Ref<Engine::Component>& record = world.SingletonRecord(typeid(T));
        if (record.IsEmpty() || record.Get() == this) {
            record = Engine::Ref<Engine::Component>(this);
            if (dontDestroy) {
                GetTransform().SetParent(nullptr);
                world.DontDestroyOnLoad(GetGameObject());
            }
        } else {
            world.Destroy(GetGameObject());
        }
    }

    // Keep the carrier object alive across scene loads (a scene setting).
    bool dontDestroy = false;
};

}  // namespace Vestrel::Game
