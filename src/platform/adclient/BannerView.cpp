/*
 * Carries a banner from creation through loading to its impression and click events. Load asks the
 * network and OnLoadResult stores the answer during a pump; an impression is recorded once the
 * view is both shown and loaded, whichever comes last. Other events are queued through Emit, and
 * Destroy ends them all.
 */
#include "platform/adclient/BannerView.h"

namespace engine::ads {

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    // Shared ownership must exist from the start, since Load and Emit call shared_from_this; the
    // private constructor rules out make_shared.
    std::shared_ptr<BannerView> view(new BannerView(std::move(adUnitId), size, position));
    AdNetwork::AddBanner(view.get());
    return view;
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdHandle(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    AdNetwork::RemoveBanner(this);
}

void BannerView::Load(const AdRequest& request) {
    if (IsDestroyed()) return;
    // After two loads the counter is 2, so the answer carrying 1 is dropped without calling a
    // handler, whichever arrives first. The captured self keeps the view alive until its answer
    // comes.
    const int generation = ++loadGeneration_;
    auto self = std::static_pointer_cast<BannerView>(shared_from_this());
    AdNetwork::ScheduleLoad(AdFormat::Banner, GetAdUnitId(), request,
                            [self, generation](const AdNetwork::LoadResult& result) {
                                if (!self->IsDestroyed() && generation == self->loadGeneration_)
                                    self->OnLoadResult(result);
                            });
}

// Runs inside the pump, so the load handlers are called directly.
void BannerView::OnLoadResult(const AdNetwork::LoadResult& result) {
    // A failure leaves loaded_, unit_ and the response alone, so an ad loaded earlier stays up.
    if (result.error) {
        if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(*result.error);
        return;
    }
    loaded_ = true;
    impressionDue_ = true;
    unit_ = result.unit;
    SetResponseInfo(result.response);
    if (OnBannerAdLoaded) OnBannerAdLoaded();
    // Comes after the handler, so a Hide or Destroy made there prevents the impression.
    RecordImpressionIfDue();
}

void BannerView::RecordImpressionIfDue() {
    if (!shown_ || !loaded_ || !impressionDue_ || IsDestroyed()) return;
    // Cleared before emitting: hiding and showing again records nothing more until another load
    // sets it.
    impressionDue_ = false;
    Emit(&BannerView::OnAdImpressionRecorded);
    Emit(&BannerView::OnAdPaid, AdValue{unit_.valueMicros, "USD"});
}

void BannerView::Show() {
    if (IsDestroyed()) return;
    shown_ = true;
    RecordImpressionIfDue();
}

void BannerView::Hide() {
    shown_ = false;
}

void BannerView::Destroy() {
    if (IsDestroyed()) return;
    MarkDestroyed();
    shown_ = false;
    AdNetwork::RemoveBanner(this);
}

float BannerView::GetWidthInPixels() const {
    return static_cast<float>(size_.width) * AdNetwork::Density();
}
float BannerView::GetHeightInPixels() const {
    return static_cast<float>(size_.height) * AdNetwork::Density();
}

PixelRect BannerView::GetRectInPixels() const {
    return Place(size_, position_, AdNetwork::ScreenWidthInPixels(), AdNetwork::ScreenHeightInPixels(),
                 AdNetwork::Density());
}

PixelRect BannerView::Place(AdSize size, AdPosition position, float screenWidth, float screenHeight,
                            float pixelsPerDp) {
    const float w = static_cast<float>(size.width) * pixelsPerDp;
    const float h = static_cast<float>(size.height) * pixelsPerDp;
    // A 320x50 banner at 2.75 is 880 x 137.5 pixels. On a 2400 x 1080 screen that leaves 1520 and
    // 942.5 free, so Bottom puts it at (760, 942.5).
    const float freeX = screenWidth - w;
    const float freeY = screenHeight - h;
    switch (position) {
        case AdPosition::Top:
            return {freeX / 2, 0, w, h};
        case AdPosition::Bottom:
            return {freeX / 2, freeY, w, h};
        case AdPosition::TopLeft:
            return {0, 0, w, h};
        case AdPosition::TopRight:
            return {freeX, 0, w, h};
        case AdPosition::BottomLeft:
            return {0, freeY, w, h};
        case AdPosition::BottomRight:
            return {freeX, freeY, w, h};
        case AdPosition::Center:
            return {freeX / 2, freeY / 2, w, h};
    }
    return {0, 0, w, h};
}

std::string BannerView::Click() {
    // Destroy clears shown_, so a destroyed view is refused here too.
    if (!shown_ || !loaded_) return "the banner has no ad on screen to click";
    // The landing page opens over the app and the user comes straight back.
    Emit(&BannerView::OnAdClicked);
    Emit(&BannerView::OnAdFullScreenContentOpened);
    Emit(&BannerView::OnAdFullScreenContentClosed);
    return "";
}

}  // namespace engine::ads
