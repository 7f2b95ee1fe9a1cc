#pragma once
// Destroying, keeping and finding objects, as game code spells it.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

inline void Destroy(GameObject& object) {
    object.engine().Destroy(object);
}
inline void Destroy(Component& component) {
    component.engine().Destroy(component);
}
inline void DontDestroyOnLoad(GameObject& object) {
    object.engine().DontDestroyOnLoad(object);
}

// The first component of type T on an active object of the loaded scenes, in load order.
template <class T>
T* FindObjectOfType(const Engine& engine) {
    T* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && !o.destroying()) found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(const Engine& engine) {
    std::vector<T*> all;
    engine.ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroying()) return;
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) all.push_back(t);
    });
    return all;
}

}  // namespace engine
