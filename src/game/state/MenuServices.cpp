/*
 * Looks up the persistent managers through their static instances at each call, so no pointer is
 * kept here. A missing one is logged, and the ad or analytics call is dropped.
 */
#include "game/state/MenuServices.h"

#include "game/ads/AdManager.h"
#include "game/analytics/AnalyticsAdsManager.h"
#include "game/state/GameManagerScript.h"
#include "platform/core/Debug.h"

namespace {

void Missing(const char* manager) {
    engine::Debug::LogError(std::string("Menus: no ") + manager + " is loaded (it belongs in the splash scene)");
}

}  // namespace

// May return null after logging, so callers test the result but need no message of their own.
GameManagerScript* MenuServices::Game() {
    GameManagerScript* game = GameManagerScript::instance.Get();
    if (!game) Missing("GameManagerScript");
    return game;
}

void MenuServices::Ads(void (AdManager::*operation)()) {
    if (AdManager* ads = AdManager::instance.Get())
        (ads->*operation)();
    else
        Missing("AdManager");
}

void MenuServices::SendDesignEvent(const std::string& eventName) {
    if (AnalyticsAdsManager* analytics = AnalyticsAdsManager::instance.Get())
        analytics->SendDesignEvent(eventName);
    else
        Missing("AnalyticsAdsManager");
}
