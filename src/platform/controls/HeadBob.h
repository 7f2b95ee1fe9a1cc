#pragma once
// A gentle bob and sway of the camera while the player walks, on the camera's object. Players
// prone to motion sickness switch it off with the preference "head_bob_settings_key" (1 on, the
// default; 0 off), read each time the camera's object becomes active.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

template <class T>
class TypeInfo;
class CharacterBody;

class HeadBob : public Component {
public:
    static constexpr const char* kPreferenceKey = "head_bob_settings_key";

    Ref<CharacterBody> body;
    float bobHeight = 0.03f;     // metres up and down at walking pace
    float swayDegrees = 0.6f;    // roll to each side at walking pace
    float stepsPerMetre = 1.4f;  // two bobs per stride
    float walkSpeed = 1.6f;      // the pace at which bob and sway have their full size

    bool switchedOn() const { return enabled_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(TypeInfo<HeadBob>& t);

private:
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float phase_ = 0.0f;
    float weight_ = 0.0f;
    bool enabled_ = true;
};

}  // namespace engine
