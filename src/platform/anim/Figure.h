#pragma once
// A figure drawn from its model (`look` names assets/models/<look>.glb: "nurse", "nun", "hound", …),
// feet at its object's origin, facing its +Z, and the clip it plays. The game picks the clip with
// Play (the pursuit layer does); until it does, the figure picks for itself each frame: "Attack" on
// its Animator plays Catch, moving over the ground plays Walk (Chase when fast), else Idle. Clips
// cross-fade; Walk and Chase play at the pace of the ground covered. LookAt turns the head towards
// a point. The figure is drawing only: it collides with nothing, its object's colliders do that.
// Headless, nothing is loaded: the clip and its time are all a figure holds.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;

enum class FigureClip : std::uint8_t { Idle, Walk, Look, Chase, Catch };
inline constexpr std::size_t kFigureClips = 5;
// The clips' names in a model file, by FigureClip.
inline constexpr const char* kFigureClipNames[kFigureClips] = {"Idle", "Walk", "Look", "Chase", "Catch"};

class Figure : public Component {
public:
    std::string look = "nurse";

    void Awake() override;
    void Update() override;

    // Plays `clip` from now on (a clip already playing goes on), fading from the one before.
    void Play(FigureClip clip);
    // Turns the head towards `point` (world space) while `on`; the turn eases in and out.
    void LookAt(const glm::vec3& point, bool on);

    struct Layer {
        FigureClip clip = FigureClip::Idle;
        float time = 0.0f;  // seconds into the clip
    };
    const Layer& current() const { return current_; }
    const Layer& previous() const { return previous_; }
    // 0 … 1: how far the fade from previous() to current() has come.
    float fade() const { return fade_; }
    const glm::vec3& lookPoint() const { return lookPoint_; }
    float lookWeight() const { return lookWeight_; }
    bool walking() const { return speed_ > kWalkingSpeed; }
    float speed() const { return speed_; }

    // Ground speed, metres per second, that counts as walking, and what Walk and Chase are paced for.
    static constexpr float kWalkingSpeed = 0.25f, kWalkPace = 1.1f, kChasePace = 2.6f, kChaseSpeed = 1.7f;

    static void Describe(TypeInfo<Figure>& t);

private:
    bool Flag(std::size_t index) const;

    Layer current_, previous_;
    float fade_ = 1.0f;
    bool directed_ = false;  // the game has chosen a clip
    glm::vec3 lastPosition_{0.0f};
    float speed_ = 0.0f;
    glm::vec3 lookPoint_{0.0f};
    float lookWeight_ = 0.0f;
    bool looking_ = false;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t attack_ = kNone;  // the Animator's "Attack", found once
};

}  // namespace engine
