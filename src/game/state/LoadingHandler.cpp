#include "game/state/LoadingHandler.h"

#include <cmath>

#include "game/analytics/AnalyticsAdsManager.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

HH_REGISTER_COMPONENT(LoadingHandler);

namespace {
constexpr float kFailedLoadSeconds = 5.0f;  // long enough to read the message
}  // namespace

void LoadingHandler::Describe(engine::TypeInfo<LoadingHandler>& t) {
    t.field(HH_MEMBER(LoadingSlider)).field(HH_MEMBER(LoadingText));
}

void LoadingHandler::Start() {
    time().timeScale = 1.0f;
    // The loading scene reports its start with an empty event name, which sends nothing.
    if (AnalyticsAdsManager::instance) AnalyticsAdsManager::instance->SendDesignEvent("");
    StartCoroutine(LoadPanel("GamePlay"));
}

engine::Coroutine LoadingHandler::LoadPanel(std::string sceneName) {
    engine::Image* slider = Require(LoadingSlider);
    engine::Text* label = Require(LoadingText);
    if (!slider || !label) co_return;
    slider->SetFillAmount(0.0f);
    auto load = engine().LoadSceneAsync(sceneName);
    load->allowSceneActivation = false;
    char percent[32];
    while (true) {
        if (load->failed()) {
            // A level that cannot load (a broken level file) says so where the player looks, names
            // the file for whoever wrote it, and goes back to the menu.
            slider->SetFillAmount(0.0f);
            label->text = "<size=24>This level could not be loaded: </size><size=16>" + load->error() + "</size>";
            co_await engine::WaitForSeconds{kFailedLoadSeconds};
            engine().LoadScene("MainMenu");
            co_return;
        }
        if (slider->fillAmount() == 1.0f) co_return;
        slider->SetFillAmount(slider->fillAmount() + time().deltaTime * 0.5f);
        // lround rounds halves away from zero.
        std::snprintf(percent, sizeof percent, "<size=35>%ld%%</size>", std::lround(slider->fillAmount() * 100.0f));
        label->text = percent;
        if (slider->fillAmount() >= 1.0f) load->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}
