/*
 * Loads interstitials through FullScreenAd::LoadAs, passing a lambda that builds the ad; written
 * inside a member, it can reach the private constructor.
 */
#include "platform/adclient/InterstitialAd.h"

namespace engine::ads {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> completion) {
    LoadAs<InterstitialAd>(
        AdFormat::Interstitial, adUnitId, request, std::move(completion),
        [](const std::string& id, const AdNetwork::LoadResult& loaded) { return new InterstitialAd(id, loaded); });
}

}  // namespace engine::ads
