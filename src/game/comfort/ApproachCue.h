#pragma once
// A figure's approach seen at the screen's edge, so a catch never comes from nothing, even on a
// muted phone: while a pursuing figure is chasing within `chaseRange`, or is anywhere within
// `nearRange`, and lies outside the player's view, the edge on its side (left, right, or the bottom
// edge for behind) glows dark red, the more the nearer it is. Shown for every player while they have
// the controls; captions add the figures' sounds in words.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
class Image;
}  // namespace engine

class ApproachCue : public engine::Component {
public:
    enum Side { Left, Right, Behind, kSides };

    engine::Ref<engine::Image> left;
    engine::Ref<engine::Image> right;
    engine::Ref<engine::Image> behind;
    float chaseRange = 12.0f;  // metres: a chasing figure is cued this far off
    float nearRange = 5.0f;    // metres: any figure this near is cued
    // Degrees either side of straight ahead that count as in view: the flashlight's beam. Past it a
    // figure stands in near-black air, unseen even where the screen still reaches (46° at 16:9).
    float viewHalfAngle = 25.0f;
    float strongest = 0.6f;      // the glow's opacity for a figure at the player
    float fadePerSecond = 3.0f;  // opacity the glow gains or loses each second of unscaled time

    // The glow's opacity on a side this frame.
    float Strength(Side side) const { return shown_[side]; }

    void Update() override;

    static void Describe(engine::TypeInfo<ApproachCue>& t);

private:
    void Measure(std::array<float, kSides>& target) const;

    std::array<float, kSides> shown_{};
};
