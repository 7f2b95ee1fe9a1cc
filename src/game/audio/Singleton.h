#pragma once
// Base of a component the game wants exactly one of in each engine, reachable through the engine
// and created on demand when no scene provides one. Once an instance has been destroyed (which
// for a created one means the application is quitting) nothing is created again in that engine.
#include <atomic>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectQueries.h"
#include "platform/core/Ref.h"
#include "platform/reflect/TypeRegistry.h"

template <class T>
class Singleton : public engine::Component {
public:
    // The engine's one T, found in its loaded scenes or created; null once the application quits.
    static T* Instance(engine::Engine& engine);

    // Derived types that need their own destruction step must call this one.
    void OnDestroy() override { engine().Get<State>().applicationIsQuitting = true; }

private:
    // One per engine, made with its first use and gone with the engine.
    struct State {
        engine::Ref<T> instance;
        // Re-entrant: a creation step that asks for the instance again must not deadlock.
        std::recursive_mutex lock;
        std::atomic<bool> applicationIsQuitting = false;
    };

    static std::string TypeName() {
        const engine::TypeDescriptor* d = engine::TypeRegistry::Find<T>();
        return d ? d->name : typeid(T).name();
    }
};

template <class T>
T* Singleton<T>::Instance(engine::Engine& engine) {
    State& state = engine.Get<State>();
    if (state.applicationIsQuitting) {
        engine::Debug::LogWarning("[Singleton] Instance '" + TypeName() +
                                  "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard guard(state.lock);
    engine::Ref<T>& instance = state.instance;
    if (!instance) {
        instance = engine::FindObjectOfType<T>(engine);
        if (engine::FindObjectsOfType<T>(engine).size() > 1) {
            engine::Debug::LogError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
            return instance.Get();
        }
        if (!instance) {
            engine::GameObject& singleton = *engine.activeScene().CreateObject("");
            instance = singleton.AddComponent<T>();
            singleton.name = "(singleton) " + TypeName();
            engine::DontDestroyOnLoad(singleton);
            engine::Debug::Log("[Singleton] An instance of " + TypeName() + " is needed in the scene, so '" +
                               singleton.name + " (GameObject)' was created with DontDestroyOnLoad.");
        } else {
            engine::Debug::Log("[Singleton] Using instance already created: " + instance->gameObject().name);
        }
    }
    return instance.Get();
}
