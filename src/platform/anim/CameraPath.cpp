#include "platform/anim/CameraPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(CameraPath);

namespace {

constexpr float kLongestDuration = 600.0f;
// How far either side of the camera's place along the way it looks for the way's direction.
constexpr float kLookSpan = 0.02f;

// Centripetal knot spacing: the square root of the distance (never 0, so equal points stay defined).
float Knot(const glm::vec3& a, const glm::vec3& b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-3f);
}

glm::vec3 Blend(const glm::vec3& a, float ta, const glm::vec3& b, float tb, float t) {
    return ((tb - t) * a + (t - ta) * b) / (tb - ta);
}

// The point `local` (0 … 1) of the way from p1 to p2, with p0 and p3 its neighbours.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float local) {
    const float t0 = 0.0f;
    const float t1 = t0 + Knot(p0, p1);
    const float t2 = t1 + Knot(p1, p2);
    const float t3 = t2 + Knot(p2, p3);
    const float t = t1 + local * (t2 - t1);
    const glm::vec3 a1 = Blend(p0, t0, p1, t1, t);
    const glm::vec3 a2 = Blend(p1, t1, p2, t2, t);
    const glm::vec3 a3 = Blend(p2, t2, p3, t3, t);
    const glm::vec3 b1 = Blend(a1, t0, a2, t2, t);
    const glm::vec3 b2 = Blend(a2, t1, a3, t3, t);
    return Blend(b1, t1, b2, t2, t);
}

}  // namespace

void CameraPath::Describe(TypeInfo<CameraPath>& t) {
    t.field(HH_MEMBER(points),
            [](const std::vector<Ref<Transform>>& p) {
                return p.size() < 2 ? std::string("expected at least two points") : std::string();
            })
        .field(HH_MEMBER(duration),
               [](float d) {
                   return d > 0.0f && d <= kLongestDuration
                              ? std::string()
                              : "expected a duration above 0 and at most " +
                                    std::to_string(static_cast<int>(kLongestDuration)) + " seconds";
               })
        .field(HH_MEMBER(lookAt));
}

void CameraPath::OnEnable() {
    at_.clear();
    reach_.clear();
    elapsed_ = 0.0f;
    progress_ = 0.0f;
    playing_ = false;
    for (const Ref<Transform>& point : points) {
        const Transform* t = Require(point);
        if (!t) return;
        at_.push_back(t->position());
    }
    if (at_.size() < 2) return;
    float total = 0.0f;
    reach_.push_back(0.0f);
    for (std::size_t i = 1; i < at_.size(); ++i) {
        total += glm::length(at_[i] - at_[i - 1]);
        reach_.push_back(total);
    }
    if (!std::isfinite(total)) {
        Debug::LogError("CameraPath on '" + gameObject().Path() + "': its points are too far apart to fly between");
        return;
    }
    for (float& r : reach_) r = total > 0.0f ? r / total : 1.0f;
    playing_ = true;
    Place(0.0f);
}

void CameraPath::Update() {
    if (!playing_) return;
    elapsed_ += time().deltaTime;
    // A duration set to nothing from code (scenes cannot) is the end at once.
    const float u = duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
    Place(u * u * (3.0f - 2.0f * u));
}

glm::vec3 CameraPath::PointAt(float along) const {
    const std::size_t n = at_.size();
    std::size_t i = 0;
    while (i + 2 < n && reach_[i + 1] <= along) ++i;
    const float span = reach_[i + 1] - reach_[i];
    const float local = span > 0.0f ? std::clamp((along - reach_[i]) / span, 0.0f, 1.0f) : 0.0f;
    // Beyond the ends the way goes on straight, as if mirrored through the end point.
    const glm::vec3 before = i > 0 ? at_[i - 1] : 2.0f * at_[0] - at_[1];
    const glm::vec3 after = i + 2 < n ? at_[i + 2] : 2.0f * at_[n - 1] - at_[n - 2];
    return CatmullRom(before, at_[i], at_[i + 1], after, local);
}

void CameraPath::Place(float along) {
    progress_ = along;
    const glm::vec3 here = PointAt(along);
    transform().SetPosition(here);
    const Transform* target = lookAt.Get();
    const glm::vec3 direction =
        target ? target->position() - here
               : PointAt(std::min(1.0f, along + kLookSpan)) - PointAt(std::max(0.0f, along - kLookSpan));
    const float flat = std::hypot(direction.x, direction.z);
    if (glm::length(direction) < 1e-4f) return;
    // Straight up or down the yaw says nothing: keep the one the camera has.
    const glm::vec3 ahead = transform().forward();
    const float yaw = flat > 1e-4f ? std::atan2(direction.x, direction.z) : std::atan2(ahead.x, ahead.z);
    const float pitch = -std::atan2(direction.y, flat);
    transform().SetRotation(EulerDegrees({glm::degrees(pitch), glm::degrees(yaw), 0.0f}));
}

}  // namespace engine
