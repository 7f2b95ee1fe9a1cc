#pragma once
// A full-screen video the user chooses to watch for a reward. The reward callback runs between
// the opened and the closed event, and only if the user earned it.
#include <functional>
#include <memory>
#include <string>

#include "platform/adclient/AdRequest.h"
#include "platform/adclient/FullScreenAd.h"
#include "platform/adclient/Reward.h"

namespace engine::ads {

class RewardedAd final : public FullScreenAd {
public:
    using RewardCallback = std::function<void(const Reward&)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> completion);
    void Show(RewardCallback onUserEarnedReward);
    // The reward the unit grants, known once loaded.
    Reward GetRewardItem() const { return Unit().reward(); }

private:
    RewardedAd(const std::string& adUnitId, const AdNetwork::LoadResult& loaded)
        : FullScreenAd(AdFormat::Rewarded, adUnitId, loaded) {}

    std::string GrantReward() override;
    void BeforeClosingItself() override { (void)GrantReward(); }

    RewardCallback onUserEarnedReward_;
    bool rewardGranted_ = false;
};

}  // namespace engine::ads
