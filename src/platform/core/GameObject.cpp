/*
 * Keeps an object's active state, its components and its scene membership in step with the engine.
 * Active state flows from parent to child, and the engine is told of each object whose effective
 * state flips. Until the scene is live, switching an object only records its own flag.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string objectName, Scene& scene) : name(std::move(objectName)), scene_(&scene) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!scene_->live()) return;
    const Transform* parent = transform_.parent();
    RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // Under an inactive parent a child with activeSelf_ true still gets false here, and that false
    // passes on to its own children. Its own flag is untouched, so it comes back when the parent
    // does.
    const bool now = parentActive && activeSelf_ && !destroying_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        engine().OnActiveChanged(*this);
    }
    // By index: a creation step may add children while this runs.
    const auto& children = transform_.children();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->gameObject().RefreshActiveInHierarchy(now);
}

void GameObject::Attach(std::unique_ptr<Component> component, const TypeDescriptor* type) {
    Component& c = *component;
    // The back pointers are set before OnAttach so that the component can already reach its owner
    // and engine there.
    c.owner_ = this;
    c.engine_ = &engine();
    c.time_ = &engine().time();
    c.type_ = type;
    components_.push_back(std::move(component));
    c.OnAttach();
    engine().OnComponentAdded(c);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const TypeDescriptor* type) {
    Component* raw = component.get();
    Attach(std::move(component), type);
    return raw;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->TypeName() == typeName) return c.get();
    return nullptr;
}

std::string GameObject::Path() const {
    const Transform* parent = transform_.parent();
    return parent ? parent->gameObject().Path() + "/" + name : name;
}

GameObject* GameObject::Find(const Engine& engine, std::string_view objectName) {
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy_ && o.name == objectName) found = &o;
    });
    return found;
}

void GameObject::MoveToScene(Scene& scene) {
    if (scene_ == &scene) return;
    // Take must run while scene_ still names the old scene. Scenes own parents and children side
    // by side in one list, so each child has to be moved as well.
    auto owned = scene_->Take(this);
    scene_ = &scene;
    scene.Adopt(std::move(owned));
    for (Transform* child : transform_.children()) child->gameObject().MoveToScene(scene);
}

}  // namespace engine
