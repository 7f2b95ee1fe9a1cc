#pragma once
// Flies its object (a cut-scene's camera) along a few points over `duration` seconds of game time
// while the object is active, then holds it at the last point:
//   { "type": "CameraPath", "points": ["Levels/M0L03/EndCin/P1", "Levels/M0L03/EndCin/P2"],
//     "duration": 4, "lookAt": "Levels/M0L03/EndCin/Look" }
// The way is a centripetal Catmull-Rom curve through the points (no loops or cusps, little
// overshoot), its time shared among the segments by their length and eased in and out, so the
// camera sets off and settles gently at an even pace. It faces `lookAt` when that is set, else
// ahead along the curve. Each enabling starts again from the first point; the points' places are
// read then, so playing costs no lookups and no allocation. A pause (time scale 0) holds it.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

template <class T>
class TypeInfo;
class Transform;

class CameraPath : public Component {
public:
    std::vector<Ref<Transform>> points;  // two or more
    float duration = 5.0f;               // seconds of game time from the first point to the last
    Ref<Transform> lookAt;               // optional: what the camera keeps facing

    void OnEnable() override;
    void Update() override;

    // 0 at the first point, 1 at the last (eased travel, not time).
    float progress() const { return progress_; }

    static void Describe(TypeInfo<CameraPath>& t);

private:
    glm::vec3 PointAt(float along) const;
    void Place(float along);

    std::vector<glm::vec3> at_;  // the points' places when enabled
    std::vector<float> reach_;   // share of the whole length reached at each point, 0 … 1
    float elapsed_ = 0.0f;
    float progress_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine
