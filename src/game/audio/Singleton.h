#pragma once
// Base of a component the game wants exactly one of, reachable from anywhere and created on
// demand when no scene provides one. Once an instance has been destroyed (which for a created
// one means the application is quitting) nothing is created again.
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
    // The one T, found in the loaded scenes or created; null once the application quits.
    static T* Instance();

    // Derived types that need their own destruction step must call this one.
    void OnDestroy() override { applicationIsQuitting = true; }

    // A fresh process's state (tests and in-process sessions start from it).
    static void Reset() {
        std::lock_guard guard(_lock);
        _instance = nullptr;
        applicationIsQuitting = false;
    }

private:
    static std::string TypeName() {
        const engine::TypeDescriptor* d = engine::TypeRegistry::Find<T>();
        return d ? d->name : typeid(T).name();
    }

    static inline engine::Ref<T> _instance;
    // Re-entrant: a creation step that asks for the instance again must not deadlock.
    static inline std::recursive_mutex _lock;
    static inline std::atomic<bool> applicationIsQuitting = false;
};

template <class T>
T* Singleton<T>::Instance() {
    if (applicationIsQuitting) {
        engine::Debug::LogWarning("[Singleton] Instance '" + TypeName() +
                                  "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard guard(_lock);
    if (!_instance) {
        engine::Engine& engine = engine::Engine::Current();
        _instance = engine::FindObjectOfType<T>(engine);
        if (engine::FindObjectsOfType<T>(engine).size() > 1) {
            engine::Debug::LogError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
            return _instance.Get();
        }
        if (!_instance) {
            engine::GameObject& singleton = *engine.activeScene().CreateObject("");
            _instance = singleton.AddComponent<T>();
            singleton.name = "(singleton) " + TypeName();
            engine::DontDestroyOnLoad(singleton);
            engine::Debug::Log("[Singleton] An instance of " + TypeName() + " is needed in the scene, so '" +
                               singleton.name + " (GameObject)' was created with DontDestroyOnLoad.");
        } else {
            engine::Debug::Log("[Singleton] Using instance already created: " + _instance->gameObject().name);
        }
    }
    return _instance.Get();
}
