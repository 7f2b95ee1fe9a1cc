#pragma once
// A banner that stays on screen over the game at one of the standard positions.
// A new view is shown; its rectangle stays on screen while shown, drawn empty until an ad has
// loaded into it. Each loaded ad records one impression (and its paid event) when first seen.
#include <functional>
#include <memory>
#include <string>

#include "platform/adclient/AdError.h"
#include "platform/adclient/AdHandle.h"
#include "platform/adclient/AdRequest.h"
#include "platform/adclient/AdSize.h"
#include "platform/adclient/AdValue.h"

namespace engine::ads {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct PixelRect {
    float x = 0;  // from the screen's left edge
    float y = 0;  // from the screen's top edge
    float width = 0;
    float height = 0;
};

class BannerView final : public AdHandle {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView() override;

    void Load(const AdRequest& request);  // a newer load replaces one still outstanding
    void Show();
    void Hide();
    void Destroy();  // off screen for good; no further events

    // The view's size at the display's density.
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;

    // Screen state.
    AdSize GetAdSize() const { return size_; }
    AdPosition GetPosition() const { return position_; }
    bool IsShown() const { return shown_; }
    bool IsLoaded() const { return loaded_; }
    PixelRect GetRectInPixels() const;
    // Where a banner of that size stands at that position on a screen of that many pixels, at
    // `pixelsPerDp` (what GetRectInPixels uses with the network's screen and density).
    static PixelRect Place(AdSize size, AdPosition position, float screenWidth, float screenHeight, float pixelsPerDp);

private:
    friend class AdNetwork;

    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    void OnLoadResult(const AdNetwork::LoadResult& result);
    void RecordImpressionIfDue();
    std::string Click();

    AdSize size_;
    AdPosition position_;
    bool shown_ = true;
    bool loaded_ = false;
    bool impressionDue_ = false;
    AdUnitSettings unit_;
    int loadGeneration_ = 0;
};

}  // namespace engine::ads
