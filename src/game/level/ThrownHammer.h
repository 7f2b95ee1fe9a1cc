#pragma once
// The hammer comes back after a throw. Once it lies still, the level's hammer pick-up (a "Hammer"
// zone) appears where it rests and the hammer goes back into the hand, hidden until the zone is
// walked into again, so a throw that missed its door can be tried again. A throw that never comes
// to rest (lost out of reach) gives the pick-up back where it first lay.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {
template <class T>
class TypeInfo;
}

class ThrownHammer : public engine::Component {
public:
    engine::Ref<engine::GameObject> pickup;  // the "Hammer" zone, moved to where the hammer rests
    float restSpeed = 0.3f;                  // metres per second: slower counts as lying still
    float restSeconds = 0.4f;                // lying still this long ends the throw
    float lostSeconds = 8.0f;                // a throw that has not ended by then is lost

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeInfo<ThrownHammer>& t);

private:
    void GiveBack(const glm::vec3& where);

    engine::Ref<engine::Transform> hand_;
    glm::vec3 handPosition_{0.0f};
    glm::quat handRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::string name_;
    float still_ = 0.0f;
    float flying_ = 0.0f;
};
