#pragma once
// Local position, rotation and scale with a parent; world values are derived on demand and kept:
// a transform remembers its world pose with the local values and the parent's pose it came from,
// so asking again costs a comparison up the chain instead of a matrix product per ancestor.
// Forward is local +Z, up is +Y, Euler angles are degrees.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class GameObject;

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Keeps the local values (the world pose follows the new parent).
    void SetParent(Transform* newParent);

    // position(), rotation() and lossyScale() together, for the price of one.
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    Pose worldPose() const;

    // While one is alive on a thread, a world pose checked once is taken as it stands: for loops
    // that read many poses under shared ancestors and write none (the physics following every
    // moving solid). Writing a transform's local values inside one is a fault.
    class ReadingPass {
    public:
        ReadingPass();
        ~ReadingPass();
        ReadingPass(const ReadingPass&) = delete;
        ReadingPass& operator=(const ReadingPass&) = delete;

    private:
        std::uint64_t outer_;
    };

    glm::mat4 LocalToWorld() const;
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);

    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    Transform* Find(std::string_view childName) const;

private:
    // The world pose as last derived, and what it was derived from.
    struct World {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        glm::vec3 fromPosition{0.0f};
        glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 fromScale{1.0f};
        const Transform* fromParent = nullptr;
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 0;        // 0: never derived; else a new number each time it is
        std::uint64_t checkedInPass = 0;  // the reading pass that last found it up to date
    };
    // Up to date with the local values and every ancestor's.
    const World& world() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable World world_;
};

glm::quat EulerDegrees(const glm::vec3& degrees);
glm::vec3 ToEulerDegrees(const glm::quat& rotation);

}  // namespace engine
