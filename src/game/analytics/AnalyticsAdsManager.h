#pragma once
// The game's analytics: starts the analytics library once and sends named design events.
// The key fields hold the names of the settings that carry the keys (environment or an
// untracked local settings file), never the keys themselves.
#include <string>

#include "game/state/Constants.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class AnalyticsAdsManager : public engine::Component {
public:
    static inline engine::Ref<AnalyticsAdsManager> instance;

    Platform PlatformType = Platform::Android;
    bool SubscribeIRLDImressions = false;
    bool GameAnalyticsIntegrated = true;
    std::string GAGameKey;
    std::string GASecretKey;
    engine::Ref<engine::GameObject> GameAnalyticsManager;

    void Awake() override;

    void SendDesignEvent(const std::string& eventName);
    void InitializeGameAnalytics();
    bool CheckNullValues() const;
    void PopulateAll();
    void PopulateGameAnalytics();

    static void Describe(engine::TypeInfo<AnalyticsAdsManager>& t);

private:
    bool isInitialized = false;
};
