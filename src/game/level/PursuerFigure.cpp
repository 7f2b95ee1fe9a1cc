/*
 * Each frame the pursuer's state and the figure's own walking flag are turned into one clip, and
 * then the head is aimed at the player. Awake finds both components on the same object, and Update
 * does nothing unless both are there.
 */
#include "game/level/PursuerFigure.h"

#include "game/level/Pursuer.h"
#include "platform/anim/Figure.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(PursuerFigure);

namespace {

std::string NonNegative(float v) {
    return v < 0.0f ? "must not be negative" : "";
}

}  // namespace

void PursuerFigure::Describe(engine::TypeInfo<PursuerFigure>& t) {
    t.field(HH_MEMBER(lookRadius), NonNegative);
}

void PursuerFigure::Awake() {
    pursuer_ = gameObject().GetComponent<Pursuer>();
    figure_ = gameObject().GetComponent<engine::Figure>();
    // A figure standing in a cut-scene has no Pursuer: it plays by its own motion.
    if (!figure_)
        engine::Debug::LogError("PursuerFigure on '" + gameObject().Path() + "' needs a Figure on its object");
}

void PursuerFigure::Update() {
    if (!pursuer_ || !figure_) return;
    using engine::FigureClip;
    const bool moving = figure_->walking();
    switch (pursuer_->state()) {
        case Pursuer::State::Chase:
            figure_->Play(moving ? FigureClip::Chase : FigureClip::Look);
            break;
        case Pursuer::State::Investigate:
        case Pursuer::State::Search:
            figure_->Play(moving ? FigureClip::Walk : FigureClip::Look);
            break;
        case Pursuer::State::Patrol:
            // A pause in the round shows Look only while the pursuer reports that it is looking
            // about; a shorter stop stands in Idle.
            figure_->Play(moving ? FigureClip::Walk : pursuer_->lookingAbout() ? FigureClip::Look : FigureClip::Idle);
            break;
    }
    const engine::Transform* player = pursuer_->target.Get();
    // Returning here also keeps a null player from being read for its position below.
    if (!player || !player->gameObject().activeInHierarchy()) {
        figure_->LookAt({}, false);
        return;
    }
    const glm::vec3 eye = player->position() + glm::vec3(0.0f, 1.6f, 0.0f);
    // The distance runs from the figure's origin to a point 1.6 above the player's, so height
    // counts: 4.8 away on level ground gives about 5.06, just outside the default 5.
    const bool near = glm::length(eye - transform().position()) < lookRadius;
    figure_->LookAt(eye, near || pursuer_->state() == Pursuer::State::Chase);
}
