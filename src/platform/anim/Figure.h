#pragma once
// A figure built from shapes, drawn by the renderer at its object (feet at the origin, facing +Z):
// the nurse, the nun or the animal. Its parts move with the object's Animator flags: "Attack"
// raises the arms and lunges, "Idle" breathes, and moving over the ground (or a "Walk" flag)
// swings the legs and arms in step. The parts are drawing only: they collide with nothing.
#include <array>
#include <cstddef>
#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/physics/Shape.h"

namespace engine {

template <class T>
class TypeInfo;

enum class FigureLook { Nurse, Nun, Animal };

struct FigurePart {
    ShapeKind kind = ShapeKind::Box;
    glm::mat4 pose{1.0f};  // in the figure's space, without the size
    glm::vec3 size{1.0f};  // as a Shape of this kind measures it
    Color color;
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    bool stained = false;  // drawn in blood
};

class Figure : public Component {
public:
    static constexpr std::size_t kMaxParts = 14;

    FigureLook look = FigureLook::Nurse;

    void Awake() override;
    void Update() override;

    // The parts as posed for this frame.
    const FigurePart* parts() const { return parts_.data(); }
    std::size_t partCount() const { return count_; }
    bool walking() const { return walking_; }

    static void Describe(TypeInfo<Figure>& t);

private:
    struct Pose {
        float stride = 0.0f;  // -1 … 1: legs apart, one way or the other
        float reach = 0.0f;   // 0 … 1: arms raised ahead
        float lean = 0.0f;    // radians forward
        float breath = 0.0f;  // -1 … 1
        float bob = 0.0f;     // metres
    };
    void Build(const Pose& pose);
    void Add(ShapeKind kind, const glm::mat4& pose, glm::vec3 size, Color color, bool stained = false,
             Color emission = {0.0f, 0.0f, 0.0f, 1.0f});
    void BuildPerson(const Pose& pose, bool robed);
    void BuildAnimal(const Pose& pose);
    bool Flag(std::size_t index) const;

    std::array<FigurePart, kMaxParts> parts_{};
    std::size_t count_ = 0;
    glm::vec3 lastPosition_{0.0f};
    float walkPhase_ = 0.0f;
    float reach_ = 0.0f;
    bool walking_ = false;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t attack_ = kNone, idle_ = kNone, walk_ = kNone;  // the Animator's parameters, found once
};

}  // namespace engine
