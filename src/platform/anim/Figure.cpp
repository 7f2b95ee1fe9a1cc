#include "platform/anim/Figure.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/EnumNames.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {
namespace {

constexpr EnumNameTable<FigureLook, 3> kLooks{
    {{FigureLook::Nurse, "nurse"}, {FigureLook::Nun, "nun"}, {FigureLook::Animal, "animal"}}};
constexpr char kLookList[] = "one of nurse, nun, animal";
constexpr float kWalkingSpeed = 0.25f;  // metres per second over the ground that count as walking
constexpr float kStepsPerMetre = 1.6f;

glm::mat4 At(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}
glm::mat4 Pitch(float radians) {
    return glm::rotate(glm::mat4(1.0f), radians, {1.0f, 0.0f, 0.0f});
}
// A limb hanging from `joint`, turned forward by `swing`: its centre half its length below.
glm::mat4 Limb(glm::vec3 joint, float swing, float length) {
    return At(joint) * Pitch(-swing) * At({0.0f, -length * 0.5f, 0.0f});
}

}  // namespace

template <>
struct FieldIO<FigureLook> : EnumNames<FigureLook, 3, kLooks, kLookList> {};

HH_REGISTER_COMPONENT(Figure);

void Figure::Describe(TypeInfo<Figure>& t) {
    t.field(HH_MEMBER(look));
}

void Figure::Awake() {
    if (const auto* animator = gameObject().GetComponent<Animator>()) {
        for (std::size_t i = 0; i < animator->parameters.size(); ++i) {
            const std::string_view name = animator->parameters[i].name;
            if (name == "Attack" && attack_ == kNone) attack_ = i;
            if (name == "Idle" && idle_ == kNone) idle_ = i;
            if ((name == "Walk" || name == "Walking") && walk_ == kNone) walk_ = i;
        }
    }
    lastPosition_ = transform().position();
    Build({});
}

bool Figure::Flag(std::size_t index) const {
    if (index == kNone) return false;
    const auto* animator = gameObject().GetComponent<Animator>();
    return animator && index < animator->parameters.size() && animator->parameters[index].value;
}

void Figure::Update() {
    const float dt = time().deltaTime;
    const glm::vec3 now = transform().position();
    glm::vec3 moved = now - lastPosition_;
    moved.y = 0.0f;
    lastPosition_ = now;
    const float speed = dt > 0.0f ? glm::length(moved) / dt : 0.0f;
    walking_ = Flag(walk_) || speed > kWalkingSpeed;
    const bool attacking = Flag(attack_);
    if (walking_) walkPhase_ += 2.0f * 3.14159265f * kStepsPerMetre * std::max(glm::length(moved), 0.6f * dt);
    // The arms come up quickly and sink slowly.
    reach_ += ((attacking ? 1.0f : 0.0f) - reach_) * std::min(1.0f, dt * (attacking ? 10.0f : 3.0f));

    const float t = static_cast<float>(time().time);
    Pose pose;
    pose.stride = walking_ ? std::sin(walkPhase_) : 0.0f;
    pose.reach = reach_;
    pose.lean = 0.25f * reach_ + (walking_ ? 0.05f : 0.0f) + (attacking ? 0.08f * std::sin(t * 12.0f) : 0.0f);
    pose.breath = Flag(idle_) || !walking_ ? std::sin(t * 1.7f) : 0.0f;
    pose.bob = walking_ ? 0.03f * std::abs(std::cos(walkPhase_)) : 0.0f;
    Build(pose);
}

void Figure::Add(ShapeKind kind, const glm::mat4& pose, glm::vec3 size, Color color, bool stained, Color emission) {
    if (count_ >= kMaxParts) return;
    parts_[count_++] = {kind, pose, size, color, emission, stained};
}

void Figure::Build(const Pose& pose) {
    count_ = 0;
    if (look == FigureLook::Animal)
        BuildAnimal(pose);
    else
        BuildPerson(pose, look == FigureLook::Nun);
}

// Upright, 1.7 m: legs (or a robe), a body bent at the hips by the lean, a head, arms that swing
// against the legs and rise ahead to attack.
void Figure::BuildPerson(const Pose& pose, bool robed) {
    const Color cloth = robed ? Color{0.05f, 0.05f, 0.06f, 1.0f} : Color{0.72f, 0.72f, 0.66f, 1.0f};
    const Color skin = robed ? Color{0.62f, 0.57f, 0.52f, 1.0f} : Color{0.55f, 0.56f, 0.52f, 1.0f};
    const Color dark{0.03f, 0.03f, 0.03f, 1.0f};
    const float swing = 0.45f * pose.stride;
    const glm::mat4 hips = At({0.0f, 0.85f + pose.bob, 0.0f}) * Pitch(pose.lean);
    if (robed) {
        // The habit sways instead of showing legs.
        Add(ShapeKind::Cylinder, At({0.0f, 0.45f + pose.bob, 0.0f}) * Pitch(0.06f * pose.stride), {0.55f, 0.9f, 0.55f},
            cloth);
    } else {
        Add(ShapeKind::Capsule, Limb({-0.11f, 0.85f + pose.bob, 0.0f}, swing, 0.8f), {0.13f, 0.85f, 0.13f}, skin);
        Add(ShapeKind::Capsule, Limb({0.11f, 0.85f + pose.bob, 0.0f}, -swing, 0.8f), {0.13f, 0.85f, 0.13f}, skin);
        Add(ShapeKind::Cylinder, At({0.0f, 0.78f + pose.bob, 0.0f}), {0.42f, 0.3f, 0.42f}, cloth);  // skirt
    }
    const float chest = 1.0f + 0.03f * pose.breath;
    Add(ShapeKind::Box, hips * At({0.0f, 0.3f, 0.0f}), {0.4f, 0.6f * chest, 0.24f}, cloth);
    if (!robed) Add(ShapeKind::Box, hips * At({0.0f, 0.2f, 0.125f}), {0.3f, 0.35f, 0.02f}, cloth, true);  // apron
    const glm::mat4 neck = hips * At({0.0f, 0.62f * chest, 0.0f}) * Pitch(0.1f * pose.breath - 0.3f * pose.reach);
    Add(ShapeKind::Sphere, neck * At({0.0f, 0.14f, 0.02f}), glm::vec3(0.24f), skin);
    // Hollow eyes; the nun's catch the light a little.
    const Color glint = robed ? Color{0.25f, 0.22f, 0.18f, 1.0f} : Color{0.0f, 0.0f, 0.0f, 1.0f};
    Add(ShapeKind::Sphere, neck * At({-0.05f, 0.16f, 0.12f}), glm::vec3(0.05f), dark, false, glint);
    Add(ShapeKind::Sphere, neck * At({0.05f, 0.16f, 0.12f}), glm::vec3(0.05f), dark, false, glint);
    if (robed) {
        Add(ShapeKind::Sphere, neck * At({0.0f, 0.17f, -0.04f}), glm::vec3(0.29f), cloth);  // veil
        Add(ShapeKind::Box, neck * At({0.0f, 0.03f, 0.06f}), {0.24f, 0.06f, 0.14f}, {0.8f, 0.8f, 0.76f, 1.0f});
    } else {
        Add(ShapeKind::Box, neck * At({0.0f, 0.28f, -0.01f}), {0.2f, 0.07f, 0.16f}, cloth);  // cap
    }
    // Arms: against the legs while walking, up to straight ahead when attacking.
    const float arm = -swing * (1.0f - pose.reach) + pose.reach * 1.75f;
    Add(ShapeKind::Capsule, hips * Limb({-0.25f, 0.56f, 0.0f}, arm, 0.62f), {0.1f, 0.66f, 0.1f}, robed ? cloth : skin);
    Add(ShapeKind::Capsule, hips * Limb({0.25f, 0.56f, 0.0f}, pose.reach * 1.75f + swing * (1.0f - pose.reach), 0.62f),
        {0.1f, 0.66f, 0.1f}, robed ? cloth : skin);
}

// Four-legged, shoulder high at 0.7 m: legs trot in diagonal pairs, the head drops and the body
// lunges to attack, the eyes glow.
void Figure::BuildAnimal(const Pose& pose) {
    const Color fur{0.14f, 0.11f, 0.09f, 1.0f};
    const glm::mat4 body = At({0.0f, 0.62f + pose.bob, 0.1f * pose.reach}) * Pitch(0.15f * pose.reach);
    Add(ShapeKind::Capsule, body * Pitch(1.5708f), {0.42f, 1.1f, 0.42f}, fur);
    const float swing = 0.5f * pose.stride;
    const float legs[4][3] = {
        {-0.14f, 0.38f, swing}, {0.14f, 0.38f, -swing}, {-0.14f, -0.38f, -swing}, {0.14f, -0.38f, swing}};
    for (const auto& leg : legs)
        Add(ShapeKind::Capsule, At({0.0f, pose.bob, 0.0f}) * Limb({leg[0], 0.6f, leg[1]}, leg[2], 0.55f),
            {0.11f, 0.62f, 0.11f}, fur);
    const glm::mat4 head = body * At({0.0f, 0.16f + 0.03f * pose.breath, 0.58f}) * Pitch(0.35f * pose.reach);
    Add(ShapeKind::Sphere, head, glm::vec3(0.3f), fur);
    Add(ShapeKind::Box, head * At({0.0f, -0.04f, 0.19f}), {0.14f, 0.12f, 0.2f}, fur, pose.reach > 0.5f);  // muzzle
    const Color eyes{0.9f, 0.15f, 0.05f, 1.0f};
    Add(ShapeKind::Sphere, head * At({-0.07f, 0.06f, 0.13f}), glm::vec3(0.045f), eyes, false, eyes);
    Add(ShapeKind::Sphere, head * At({0.07f, 0.06f, 0.13f}), glm::vec3(0.045f), eyes, false, eyes);
    Add(ShapeKind::Capsule, body * At({0.0f, 0.1f, -0.6f}) * Pitch(-0.9f + 0.2f * pose.stride), {0.07f, 0.4f, 0.07f},
        fur);
}

}  // namespace engine
