/*
 * Owns the scene's objects in one flat list, parents and children alike, and passes ownership on
 * when an object changes scene. Hierarchy lives in the transforms, so roots are found by filtering
 * the list.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

Scene::~Scene() {
    // Children go first so no transform outlives its parent's bookkeeping.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name), *this);
    GameObject* object = owned.get();
    objects_.push_back(std::move(owned));
    if (parent) object->transform().SetParent(&parent->transform());
    // Comes after parenting and listing, so the object goes live with its parent known and its
    // owner settled.
    if (live_) engine_->GoLive(*object);
    return object;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
    if (it == objects_.end()) return nullptr;
    // Ownership is moved out first, because erasing a filled entry would destroy the object.
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
}

}  // namespace engine
