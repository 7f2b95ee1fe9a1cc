/*
 * Passes start-up and request configuration on to AdNetwork, which holds the state; the completion
 * is posted with the configured latency.
 */
#include "platform/adclient/MobileAds.h"

#include <cmath>

#include "platform/adclient/AdNetwork.h"

namespace engine::ads {

void MobileAds::Initialize(InitCompletion completion) {
    const SimulatorSettings& settings = AdNetwork::Settings();
    if (!settings.initCompletes || !completion) return;
    InitializationStatus status;
    // Rounded rather than cut off, so 0.6 seconds gives 600 even if the product falls just below
    // it.
    status.adapters["engine.ads.SimulatedNetwork"] = {
        AdapterState::Ready, "Ready", static_cast<int>(std::lround(settings.initLatencySeconds * 1000))};
    AdNetwork::Post(settings.initLatencySeconds, [completion = std::move(completion), status] { completion(status); });
}

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
    AdNetwork::CurrentRequestConfiguration() = std::move(configuration);
}

const RequestConfiguration& MobileAds::GetRequestConfiguration() {
    return AdNetwork::CurrentRequestConfiguration();
}

}  // namespace engine::ads
