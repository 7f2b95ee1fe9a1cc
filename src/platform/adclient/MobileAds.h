#pragma once
// Starting the ad library and the settings every request carries.
#include <functional>

#include "platform/adclient/InitializationStatus.h"
#include "platform/adclient/RequestConfiguration.h"

namespace engine::ads {

class MobileAds {
public:
    using InitCompletion = std::function<void(const InitializationStatus&)>;

    // The completion comes once the network is ready (each call gets its own).
    static void Initialize(InitCompletion completion);
    static void SetRequestConfiguration(RequestConfiguration configuration);
    static const RequestConfiguration& GetRequestConfiguration();
};

}  // namespace engine::ads
