/*
 * Adds only the format and a public Show to FullScreenAd, which does the loading, showing and
 * closing.
 */
#pragma once
// A full-screen ad shown between screens.
#include <memory>
#include <string>

#include "platform/adclient/AdRequest.h"
#include "platform/adclient/FullScreenAd.h"

namespace engine::ads {

class InterstitialAd final : public FullScreenAd {
public:
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> completion);
    void Show() { Present(); }

private:
    // Private, so an ad is made only from a load result, through Load.
    InterstitialAd(const std::string& adUnitId, const AdNetwork::LoadResult& loaded)
        : FullScreenAd(AdFormat::Interstitial, adUnitId, loaded) {}
};

}  // namespace engine::ads
