#include "app/BackKey.h"

#include <string_view>

#include "platform/adclient/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIHitTest.h"

namespace app {
namespace {

// The buttons that lead back out of a panel, most specific first.
constexpr std::string_view kWayBack[] = {"ResumeBtn", "BackBtn", "NoBtn", "AcceptBtn", "ModeBackBtn"};

engine::Button* PressableNamed(engine::Engine& engine, std::string_view name) {
    engine::Button* found = nullptr;
    engine.ForEachObject([&](engine::GameObject& o) {
        // The callback cannot end the walk, so once found is set the remaining objects are skipped
        // and the first match stands.
        if (found || o.destroying() || o.name != name || !o.activeInHierarchy()) return;
        if (auto* button = o.GetComponent<engine::Button>(); button && button->pressable()) found = button;
    });
    return found;
}

// The button whose click calls a method of that name, when a tap on it would press it (a result
// panel over the pause button leaves nothing to pause).
engine::Button* ReachableCalling(engine::Engine& engine, std::string_view method) {
    engine::Button* found = nullptr;
    engine.ForEachObject([&](engine::GameObject& o) {
        if (found || o.destroying() || !o.activeInHierarchy()) return;
        auto* button = o.GetComponent<engine::Button>();
        if (!button || !button->pressable() || !engine::UIHitTest::Reachable(*button)) return;
        for (const auto& call : button->onClick.boundCalls())
            if (call.method && call.method->name == method) found = button;
    });
    return found;
}

}  // namespace

std::string BackKey::PauseOrResume(engine::Engine& engine) {
    if (engine::ads::AdNetwork::FullScreenAdOnScreen()) return "";
    for (engine::Button* button : {PressableNamed(engine, "ResumeBtn"), ReachableCalling(engine, "Pause")})
        if (button) {
            button->Press();
            return button->gameObject().name;
        }
    return "";
}

std::string BackKey::Press(engine::Engine& engine) {
    if (engine::ads::AdNetwork::FullScreenAdOnScreen()) return "";
    for (std::string_view name : kWayBack)
        if (engine::Button* button = PressableNamed(engine, name)) {
            button->Press();
            return std::string(name);
        }
    if (engine::Button* pause = ReachableCalling(engine, "Pause")) {
        pause->Press();
        return pause->gameObject().name;
    }
    if (engine::Button* exit = PressableNamed(engine, "ExitBtn")) {
        exit->Press();
        return "ExitBtn";
    }
    return "";
}

}  // namespace app
