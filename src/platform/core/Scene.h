#pragma once
// A loaded scene: owns its objects in load order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // A new object, active, parented under `parent` when given; it goes live at once when
    // the scene is live and the parent is active.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;
    bool live() const { return live_; }

private:
    friend class Engine;
    friend class GameObject;

    std::unique_ptr<GameObject> Take(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool live_ = false;
};

}  // namespace engine
