#include "app/ActionKey.h"

#include "platform/adclient/AdNetwork.h"
#include "platform/controls/ControlInput.h"
#include "platform/controls/PlayerControls.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace app {

std::string ActionKey::Press(engine::Engine& engine, bool soleOnly) {
    if (engine::ads::AdNetwork::FullScreenAdOnScreen() || engine::ads::AdNetwork::ConsentFormOnScreen()) return "";
    // The scene's controls, switched on or off.
    engine::PlayerControls* controls = engine.Get<engine::ControlInput>().activeControls();
    if (!controls)
        engine.ForEachObject([&](engine::GameObject& o) {
            if (!controls && !o.destroying()) controls = o.GetComponent<engine::PlayerControls>();
        });
    engine::Button* pressed = controls ? controls->PressActionButton(soleOnly) : nullptr;
    return pressed ? pressed->gameObject().name : "";
}

}  // namespace app
