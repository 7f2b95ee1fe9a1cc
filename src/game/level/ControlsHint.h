#pragma once
// The controls, shown once in the first level of each mode, the first time its player can move: on
// a phone the two thumbs (the left walks, the right looks), with a keyboard W A S D, Shift and E. The
// hint fades in on the HUD in the game's own panel and type, stays while the player has the controls
// and fades out; it is remembered per mode ("ControlsShown0", "ControlsShown1"), so it never returns.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
class Image;
class PlayerControls;
class Text;
}  // namespace engine

class ControlsHint : public engine::Component {
public:
    engine::Ref<engine::PlayerControls> controls;
    engine::Ref<engine::Image> panel;
    engine::Ref<engine::Text> text;
    std::string touchText;
    std::string keysText;
    float showFor = 7.0f;  // seconds of play it stays, fully shown
    float fadePerSecond = 2.0f;

    // How much of the hint shows now, 0 (hidden) to 1.
    float shown() const { return shown_; }

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeInfo<ControlsHint>& t);

private:
    enum class Stage { Waiting, Showing, Done };
    // Whether the player has the controls and sees through them.
    bool Playing() const;
    void Apply();

    Stage stage_ = Stage::Waiting;
    std::string shownKey_;
    float left_ = 0.0f;
    float shown_ = 0.0f;
    float panelAlpha_ = 1.0f;
};
