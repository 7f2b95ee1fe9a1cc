/*
 * Waits, does the start-up work if the boot flag still says Splash, waits again and opens the
 * menu, 2.5 seconds of waiting in all.
 */
#include "game/state/SplashHandler.h"

#include "game/ads/AdManager.h"
#include "game/analytics/AnalyticsAdsManager.h"
#include "game/state/Constants.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(SplashHandler);

void SplashHandler::Start() {
    time().timeScale = 1.0f;
    StartCoroutine(SplashWait());
}

engine::Coroutine SplashHandler::SplashWait() {
    co_await engine::WaitForSeconds{0.5f};
    if (Constants& boot = engine().Get<Constants>(); boot.currentScene == scene::Splash) {
        // Moved on before the work, so a later visit to the splash under the same engine skips the
        // event and the ad.
        boot.currentScene = scene::MainMenu;
        if (auto* analytics = Require(AnalyticsAdsManager::instance))
            analytics->SendDesignEvent("SplashScreen:Started");
        if (auto* ads = Require(AdManager::instance)) ads->ShowInterstitalAd();
    }
    co_await engine::WaitForSeconds{2.0f};
    engine().LoadScene("MainMenu");
}
