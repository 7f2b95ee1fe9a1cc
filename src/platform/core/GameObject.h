/*
 * Ties a transform, which places the object in the hierarchy, to the components it owns and to the
 * scene that owns it. The object's own active flag is kept apart from the effective one, which
 * also depends on its ancestors. Component lookups hand out borrowed pointers, or null when
 * nothing matches.
 */
#pragma once
// A named, tagged scene object with a transform, an active flag and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class Engine;
class Scene;

class GameObject final : public Object {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroying() const { return destroying_; }

    template <class T>
    T* AddComponent() {
        // The raw pointer stays valid after the move: a growing components_ relocates the
        // unique_ptrs, not the components behind them.
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned), TypeDescriptorOf<T>());
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component, const TypeDescriptor* type);

    template <class T>
    T* GetComponent() const {
        // Components are tried in the order they were attached, and dynamic_cast lets a T that is
        // a base class match a derived component.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Path of names from the scene root, e.g. "HUD/PickBtn".
    std::string Path() const;

    // The first active object with that name in the engine's loaded scenes, in load order.
    static GameObject* Find(const Engine& engine, std::string_view name);

private:
    friend class Scene;
    friend class Engine;

    template <class T>
    static const TypeDescriptor* TypeDescriptorOf();
    void Attach(std::unique_ptr<Component> component, const TypeDescriptor* type);
    void RefreshActiveInHierarchy(bool parentActive);
    void MoveToScene(Scene& scene);

    // Declared before components_, so it is destroyed after them and still exists while their
    // destructors run. It is also built before scene_ is set, so its constructor must not ask this
    // object for its scene.
    Transform transform_{*this};
    Scene* scene_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the scene goes live
    // Once set, the next refresh makes the object and its descendants inactive, whatever their own
    // flags say.
    bool destroying_ = false;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
    // Searches depth first, starting with this object. Active flags are not checked, so a
    // component on an inactive child can be returned.
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
        if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
    return nullptr;
}

}  // namespace engine

#include "platform/reflect/TypeRegistry.h"

template <class T>
const engine::TypeDescriptor* engine::GameObject::TypeDescriptorOf() {
    return TypeRegistry::Find<T>();
}
