#include "game/level/CatchView.h"

#include <cmath>

#include "game/level/Pursuer.h"
#include "game/level/PursuerFigure.h"
#include "platform/anim/Figure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/lighting/ScreenTint.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(CatchView);

namespace {

std::string Positive(float v) {
    return v > 0.0f ? "" : "must be more than 0";
}

// Pitch and yaw in degrees that look along `d` (+Z forward, as every camera here).
glm::vec3 Facing(const glm::vec3& d) {
    const float flat = std::hypot(d.x, d.z);
    return {glm::degrees(-std::atan2(d.y, flat)), glm::degrees(std::atan2(d.x, d.z)), 0.0f};
}

}  // namespace

void CatchView::Describe(engine::TypeInfo<CatchView>& t) {
    t.field(HH_MEMBER(player))
        .field(HH_MEMBER(reach), Positive)
        .field(HH_MEMBER(distance), Positive)
        .field(HH_MEMBER(shake));
}

void CatchView::OnEnable() {
    elapsed_ = 0.0f;
    figure_ = nullptr;
    const engine::Transform* eye = player.Get();
    if (!eye) return;
    // The nearest shown figure within reach is the one that caught the player.
    float nearest = reach;
    for (Pursuer* p : Pursuer::Live()) {
        engine::GameObject& o = p->gameObject();
        const float d = glm::length(o.transform().position() - eye->position());
        engine::Figure* figure = o.GetComponent<engine::Figure>();
        if (!o.activeInHierarchy() || d >= nearest || !figure) continue;
        nearest = d;
        figure_ = figure;
        faceHeight_ = p->eyeHeight + 0.15f;
    }
    if (engine::Figure* caught = figure_.Get()) {
        // The figure stops where it is and does only this now.
        caught->gameObject().GetComponent<Pursuer>()->SetEnabled(false);
        if (auto* director = caught->gameObject().GetComponent<PursuerFigure>()) director->SetEnabled(false);
        caught->Play(engine::FigureClip::Catch);
    }
    Frame();
}

void CatchView::Update() {
    elapsed_ += time().deltaTime;
    Frame();
}

void CatchView::Frame() {
    const engine::Transform* eye = player.Get();
    if (!eye) return;
    glm::vec3 place = eye->position(), look = eye->forward();
    if (engine::Figure* caught = figure_.Get()) {
        const glm::vec3 at = caught->transform().position();
        const glm::vec3 face = at + glm::vec3(0.0f, faceHeight_, 0.0f);
        // In front of the figure, whichever way it came at the player: the face is what is seen.
        glm::vec3 away = caught->transform().forward();
        away.y = 0.0f;
        away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(0.0f, 0.0f, 1.0f);
        // A little below the face, looking up at it: the figure looms.
        place = face + away * distance - glm::vec3(0.0f, 0.08f, 0.0f);
        look = face - place;
        caught->LookAt(place, true);
    }
    // A shake that starts hard and dies away over the moment, on waves that never line up.
    const float strength = shake * std::exp(-1.2f * elapsed_);
    const glm::vec3 jolt = strength * glm::vec3(std::sin(elapsed_ * 37.0f) + 0.5f * std::sin(elapsed_ * 71.0f),
                                                std::sin(elapsed_ * 43.0f + 1.3f), 0.6f * std::sin(elapsed_ * 29.0f));
    transform().SetPosition(place);
    transform().SetRotation(engine::EulerDegrees(Facing(look) + jolt));
    if (auto* tint = gameObject().GetComponent<engine::ScreenTint>())
        tint->amount = std::min(0.85f, elapsed_ * 0.6f) * (0.9f + 0.1f * std::sin(elapsed_ * 6.0f));
}
