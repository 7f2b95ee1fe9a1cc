#pragma once
// What interstitial, rewarded and app-open ads share: loading, showing once, the six events.
// One full-screen ad is on screen at a time; it stays up until the user (the scenario runner)
// closes it or, when the settings say so, until it closes itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adclient/AdError.h"
#include "platform/adclient/AdFormat.h"
#include "platform/adclient/AdHandle.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/AdValue.h"

namespace engine::ads {

class AdRequest;

class FullScreenAd : public AdHandle {
public:
    // Receives the loaded ad, or null and the error.
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

    // False once shown, destroyed or expired.
    bool CanShowAd() const;
    // Takes the ad off screen if it is up, without a closed event; no further events.
    void Destroy();
    AdFormat GetFormat() const { return format_; }

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

protected:
    FullScreenAd(AdFormat format, const std::string& adUnitId, const AdNetwork::LoadResult& loaded);

    // Asks the network for an ad of this format; make turns the answer into the derived ad.
    template <class Ad, class Make>
    static void LoadAs(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                       LoadCallback<Ad> completion, Make make) {
        AdNetwork::ScheduleLoad(format, adUnitId, request,
                                [completion = std::move(completion), make = std::move(make),
                                 adUnitId](const AdNetwork::LoadResult& result) {
                                    if (!completion) return;
                                    if (result.error)
                                        completion(nullptr, result.error);
                                    else
                                        completion(std::shared_ptr<Ad>(make(adUnitId, result)), std::nullopt);
                                });
    }

    // Puts the ad on screen, or reports why it cannot be shown through the failed event.
    void Present();
    const AdUnitSettings& Unit() const { return unit_; }

private:
    friend class AdNetwork;

    bool Expired() const;
    void Close();
    void Click();
    virtual std::string GrantReward();
    // A rewarded ad watched to its end grants the reward before it closes.
    virtual void BeforeClosingItself() {}

    AdFormat format_;
    AdUnitSettings unit_;
    bool failsToShow_;
    double loadedAt_;
    bool used_ = false;
};

}  // namespace engine::ads
