/*
 * Adds a reward, granted at most once, to the shared full-screen ad.
 */
#include "platform/adclient/RewardedAd.h"

namespace engine::ads {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> completion) {
    LoadAs<RewardedAd>(
        AdFormat::Rewarded, adUnitId, request, std::move(completion),
        [](const std::string& id, const AdNetwork::LoadResult& loaded) { return new RewardedAd(id, loaded); });
}

void RewardedAd::Show(RewardCallback onUserEarnedReward) {
    // A refused second Show must not replace the callback of the showing in progress.
    if (CanShowAd()) onUserEarnedReward_ = std::move(onUserEarnedReward);
    Present();
}

std::string RewardedAd::GrantReward() {
    // Text means refusal; an empty string means the reward was granted.
    if (rewardGranted_) return "the reward of the ad on screen was already granted";
    rewardGranted_ = true;
    Emit(&RewardedAd::onUserEarnedReward_, Unit().reward());
    return "";
}

}  // namespace engine::ads
