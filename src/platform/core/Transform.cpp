/*
 * Keeps a tree of transforms and derives world poses from local values when they are asked for.
 * Readers go through world(), which climbs to the root first and then reuses or recomputes each
 * cached pose on the way back down. Writers change only local values or the parent link and notify
 * nobody: the next read finds the change by comparing cached inputs and the parent's version
 * number. Const reads write that cache, so two threads must not read the same chain at once.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace engine {

Transform::~Transform() {
    SetParent(nullptr);
    // Children are not owned here: they become roots and keep their local values, which from then
    // on are their world values.
    for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent) {
    if (newParent == parent_) return;
    // Meeting this transform on the way up means the new link would close a loop, and world()
    // would then recurse without end. The walk starts at newParent itself, so parenting a
    // transform to itself is refused too.
    for (const Transform* t = newParent; t; t = t->parent_)
        if (t == this) {
            Debug::LogError("SetParent: '" + gameObject().name + "' cannot go under its own child '" +
                            newParent->gameObject().name + "'");
            return;
        }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
}

namespace {

// The reading pass of this thread, 0 outside one; numbered across all threads.
thread_local std::uint64_t currentPass = 0;
std::atomic<std::uint64_t> passes{0};

}  // namespace

Transform::ReadingPass::ReadingPass() : outer_(currentPass) {
    // The first pass gets 1, as 0 means none. A nested pass has its own number, so poses checked
    // in the outer one are compared again inside it.
    currentPass = ++passes;
}

Transform::ReadingPass::~ReadingPass() {
    currentPass = outer_;
}

const Transform::World& Transform::world() const {
    if (currentPass != 0 && world_.checkedInPass == currentPass) return world_;
    // Stamping before the comparison is sound because both ways out below leave the pose up to
    // date. Outside a pass the stamp is 0, which the test above never accepts.
    world_.checkedInPass = currentPass;
    const World* up = parent_ ? &parent_->world() : nullptr;
    const std::uint64_t parentVersion = up ? up->version : 0;
    // Version 0 forces a first derivation. Without that test a new root with default values would
    // match its empty cache and keep 0, the number that stands for no parent.
    if (world_.version != 0 && world_.fromParent == parent_ && world_.parentVersion == parentVersion &&
        world_.fromPosition == localPosition && world_.fromRotation == localRotation && world_.fromScale == localScale)
        return world_;
    // The same products, in the same order, as deriving them anew each time.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    // With an unrotated parent at x = 10 and scale 2, a local x of 3 lands at 10 + 2 * 3 = 16.
    world_.matrix = up ? up->matrix * local : local;
    world_.rotation = up ? up->rotation * localRotation : localRotation;
    // Multiplied axis by axis without regard to rotation, so under a rotated, unevenly scaled
    // parent it can differ from the scaling in the matrix.
    world_.scale = up ? up->scale * localScale : localScale;
    world_.fromPosition = localPosition;
    world_.fromRotation = localRotation;
    world_.fromScale = localScale;
    world_.fromParent = parent_;
    world_.parentVersion = parentVersion;
    // Numbered across all transforms, so a child never takes a new parent at an old one's address for it.
    static std::atomic<std::uint64_t> derived{0};
    // The new number no longer equals the parentVersion stored in the children, so each derives
    // itself again at its next read.
    world_.version = ++derived;
    return world_;
}

Transform::Pose Transform::worldPose() const {
    const World& pose = world();  // the parent's is up to date with it
    // The parent's cache can be read directly because world() above has already brought it up to
    // date.
    return {parent_ ? glm::vec3(parent_->world_.matrix * glm::vec4(localPosition, 1.0f)) : localPosition, pose.rotation,
            pose.scale};
}

glm::mat4 Transform::LocalToWorld() const {
    return world().matrix;
}

glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->world().matrix * glm::vec4(localPosition, 1.0f)) : localPosition;
}

glm::quat Transform::rotation() const {
    return world().rotation;
}

glm::vec3 Transform::lossyScale() const {
    return world().scale;
}

void Transform::SetPosition(const glm::vec3& world) {
    // Undoes the parent's matrix: under a parent at x = 10 with scale 2, world x = 16 becomes (16
    // - 10) / 2 = 3. The parent's scale must not be zero on any axis, or the matrix has no
    // inverse.
    localPosition = parent_ ? glm::vec3(glm::inverse(parent_->world().matrix) * glm::vec4(world, 1.0f)) : world;
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEulerDegrees(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = EulerDegrees(degrees);
}
glm::vec3 Transform::eulerAngles() const {
    return ToEulerDegrees(rotation());
}

// Looks at direct children only and returns the first match in the order they were attached.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->gameObject().name == childName) return child;
    return nullptr;
}

// Rotation order Z, then X, then Y (about the parent's axes), as game editors apply Euler angles.
glm::quat EulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, Y and Z turn about the same axis and only their combination
        // can be recovered. Y takes all of it: (90, 50, 20) comes back as (90, 30, 0), the same
        // rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Moves negative angles into the positive turn, so -30 reads as 330.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

}  // namespace engine
