/*
 * Starts the analytics library for the manager that survives as the single instance, forwards
 * design events to the shared client, and fills that client's settings record on request. The
 * GameAnalyticsIntegrated flag gates both starting and filling, but not sending events. Filling
 * goes through a check first: PopulateAll tests the keys, and only then does PopulateGameAnalytics
 * rewrite the platform entries.
 */
#include "game/analytics/AnalyticsAdsManager.h"

#include "platform/analyticsclient/AnalyticsClient.h"
#include "platform/analyticsclient/LocalSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/PersistentInstance.h"
#include "platform/device/Device.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(AnalyticsAdsManager);

using engine::analytics::AnalyticsClient;

template <>
struct engine::EnumNamesFor<Platform> {
    static constexpr engine::NameTable<Platform, 2> names{{{Platform::Android, "Android"}, {Platform::iOS, "iOS"}}};
};

void AnalyticsAdsManager::Describe(engine::TypeInfo<AnalyticsAdsManager>& t) {
    t.field(HH_MEMBER(PlatformType))
        .field(HH_MEMBER(SubscribeIRLDImressions))
        .field(HH_MEMBER(GameAnalyticsIntegrated))
        .field(HH_MEMBER(GAGameKey))
        .field(HH_MEMBER(GASecretKey))
        .field(HH_MEMBER(GameAnalyticsManager))
        .method(HH_MEMBER(InitializeGameAnalytics))
        .method(HH_MEMBER(PopulateAll))
        .method(HH_MEMBER(PopulateGameAnalytics));
}

void AnalyticsAdsManager::Awake() {
    // A duplicate leaves here, so only the kept instance goes on to start the library.
    if (!engine::KeepFirstInstance(instance, *this)) return;
    if (!isInitialized) {
        if (GameAnalyticsIntegrated) AnalyticsClient::Instance().Initialize();
        isInitialized = true;
    }
}

void AnalyticsAdsManager::SendDesignEvent(const std::string& eventName) {
    if (eventName.empty()) return;
    AnalyticsClient::Instance().SendDesignEvent(eventName);
}

void AnalyticsAdsManager::InitializeGameAnalytics() {
    if (GameAnalyticsIntegrated) AnalyticsClient::Instance().Initialize();
}

// The fields name settings; what must be filled in is the keys those settings carry.
bool AnalyticsAdsManager::CheckNullValues() const {
    // With the integration off no keys are needed, so the check passes and PopulateAll logs no
    // error; PopulateGameAnalytics then returns without touching the settings.
    if (!GameAnalyticsIntegrated) return true;
    return !engine::analytics::LocalSettings::Value(GAGameKey).empty() &&
           !engine::analytics::LocalSettings::Value(GASecretKey).empty();
}

void AnalyticsAdsManager::PopulateAll() {
    if (CheckNullValues())
        PopulateGameAnalytics();
    else
        engine::Debug::LogError("Please check if the required values are filled properly and try again!");
}

void AnalyticsAdsManager::PopulateGameAnalytics() {
    if (!GameAnalyticsIntegrated) return;
    auto& settings = AnalyticsClient::Instance().SettingsRecord();
    // Clearing first keeps repeated calls from piling up entries: however often this runs, the
    // record ends with at most the one platform added below.
    settings.ClearPlatforms();
    if (!engine::GameObject::Find(engine(), "GameAnalytics"))
        engine::Debug::Log("GameAnalytics object has been placed in the scene");
    if (PlatformType == Platform::Android || PlatformType == Platform::iOS) {
        int entry = settings.AddPlatform(PlatformType == Platform::Android ? "Android" : "iOS");
        // The entry receives the names of the settings, not the key values that CheckNullValues
        // looked up through them.
        settings.SetGameKeySetting(entry, GAGameKey);
        settings.SetSecretKeySetting(entry, GASecretKey);
        settings.SetBuild(entry, engine::Device::AppVersion());
    }
    engine::Debug::Log("Game Analytics settings updated!");
}
