#pragma once
// A loaded scene: owns its objects in load order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(std::string name, Engine& engine) : name_(std::move(name)), engine_(&engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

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
    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool live_ = false;
};

}  // namespace engine
