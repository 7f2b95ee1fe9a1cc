/*
 * Takes a loaded ad through its single showing. Present checks the ad, takes the one on-screen
 * slot in AdNetwork, emits opened, impression and paid in that order, and may schedule the
 * closing. Close emits the closed event and frees the slot, while Destroy frees it without that
 * event.
 */
#include "platform/adclient/FullScreenAd.h"

#include "platform/core/Debug.h"

namespace engine::ads {

FullScreenAd::FullScreenAd(AdFormat format, const std::string& adUnitId, const AdNetwork::LoadResult& loaded)
    : AdHandle(adUnitId),
      format_(format),
      unit_(loaded.unit),
      failsToShow_(loaded.failsToShow),
      loadedAt_(AdNetwork::Now()) {
    SetResponseInfo(loaded.response);
}

bool FullScreenAd::Expired() const {
    // Zero turns expiry off. With a limit of 60, an ad loaded at 100 is expired from 160 on.
    return unit_.expiresAfterSeconds > 0 && AdNetwork::Now() - loadedAt_ >= unit_.expiresAfterSeconds;
}

bool FullScreenAd::CanShowAd() const {
    return !IsDestroyed() && !used_ && !Expired();
}

void FullScreenAd::Present() {
    if (IsDestroyed()) {
        Debug::LogWarning("ads: Show called on a destroyed " + std::string(AdFormatName(format_)) + " ad of unit '" +
                          GetAdUnitId() + "'; ignored");
        return;
    }
    std::optional<AdError> error;
    if (used_)
        error.emplace(AdErrorCode::AdAlreadyUsed, "The ad has already been shown.");
    else if (Expired())
        error.emplace(AdErrorCode::AdExpired, "The ad has expired.");
    else if (AdNetwork::HeldFullScreenAd())
        error.emplace(AdErrorCode::AnotherAdShowing, "Another full-screen ad is already on screen.");
    else if (failsToShow_) {
        // A failed presentation uses the ad up. The refusals above leave used_ alone, so an ad
        // turned away because another was showing can be tried again.
        used_ = true;
        error.emplace(AdErrorCode::FailedToShow, "The ad failed to present its full-screen content.");
    }
    if (error) {
        Emit(&FullScreenAd::OnAdFullScreenContentFailed, *error);
        return;
    }

    // Marked before the events, so a handler that shows this ad again gets AdAlreadyUsed.
    used_ = true;
    auto self = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    AdNetwork::SetFullScreenAdOnScreen(self);
    Emit(&FullScreenAd::OnAdFullScreenContentOpened);
    Emit(&FullScreenAd::OnAdImpressionRecorded);
    Emit(&FullScreenAd::OnAdPaid, AdValue{unit_.valueMicros, "USD"});
    const double autoClose = AdNetwork::Settings().autoCloseSeconds;
    if (autoClose > 0) {
        AdNetwork::Post(autoClose, [self] {
            // The ad may have been closed or destroyed before the timer fires; then the slot is
            // empty or another ad's and must be left alone.
            if (AdNetwork::HeldFullScreenAd() != self) return;
            self->BeforeClosingItself();
            self->Close();
        });
    }
}

void FullScreenAd::Close() {
    // Emit first: the network may hold the last reference to this ad.
    Emit(&FullScreenAd::OnAdFullScreenContentClosed);
    AdNetwork::SetFullScreenAdOnScreen(nullptr);
}

void FullScreenAd::Click() {
    Emit(&FullScreenAd::OnAdClicked);
}

std::string FullScreenAd::GrantReward() {
    return "the " + std::string(AdFormatName(format_)) + " ad on screen grants no reward";
}

void FullScreenAd::Destroy() {
    if (IsDestroyed()) return;
    MarkDestroyed();
    // Destroying an ad that is not on screen must not remove the one that is.
    if (AdNetwork::HeldFullScreenAd().get() == this) AdNetwork::SetFullScreenAdOnScreen(nullptr);
}

}  // namespace engine::ads
