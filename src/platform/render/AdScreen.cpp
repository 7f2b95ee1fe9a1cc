/*
 * Draws the simulated ad screens over the game and turns taps on them into calls to the ad network
 * or the consent form. Update stores the game area, the dp scale and the time, and the layout and
 * countdown read those stored values, so it has to run before Draw, Tap or Covers in a frame. Draw
 * paints banners, then the full-screen ad, then the consent form. Tap asks in the reverse order,
 * so the screen painted last gets the touch first. Both take their rectangles from the same layout
 * methods, in window pixels.
 */
#include "platform/render/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/BannerView.h"
#include "platform/adclient/ConsentForm.h"
#include "platform/adclient/FullScreenAd.h"
#include "platform/render/TextCache.h"

namespace engine {
namespace {

constexpr Color kPage{0.95f, 0.95f, 0.97f, 1.0f};
constexpr Color kInk{0.13f, 0.13f, 0.17f, 1.0f};
constexpr Color kMutedInk{0.30f, 0.30f, 0.36f, 1.0f};
constexpr Color kAccent{0.10f, 0.33f, 0.75f, 1.0f};
constexpr Color kPanelEdge{0.70f, 0.70f, 0.76f, 1.0f};
constexpr const char* kChoiceLabels[] = {"Consent", "Do not consent", "Manage later"};

// The left and top edges belong to the box, the right and bottom ones do not, so a point on the
// line between two touching boxes hits just one of them.
bool Inside(const PixelRect& r, float x, float y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The banner's own rectangle counts from the corner of the game area; adding the area's origin
// turns it into window pixels, the space that taps and drawing use.
PixelRect BannerBox(const ads::BannerView& banner, const PixelRect& area) {
    const ads::PixelRect r = banner.GetRectInPixels();
    return {area.x + r.x, area.y + r.y, r.width, r.height};
}

}  // namespace

void AdScreen::Update(double now, const PixelRect& gameArea, float windowPixelsPerDp) {
    area_ = gameArea;
    dp_ = windowPixelsPerDp;
    now_ = now;
    const ads::FullScreenAd* ad = ads::AdNetwork::FullScreenAdOnScreen();
    // Only a change of ad restarts the clock. While the same ad stays up, shownAt_ keeps its first
    // value and the countdown can run out; when the ad goes, rewarded_ falls back to false.
    if (ad != ad_) {
        ad_ = ad;
        shownAt_ = now;
        rewarded_ = ad && ad->GetFormat() == ads::AdFormat::Rewarded;
    }
}

// Rounded up, so 0 appears only once the whole five seconds have passed: 0.2 s after showing gives
// ceil(4.8) = 5, 4.5 s gives 1, and 5 s or more gives 0. Ads without a reward have no wait.
int AdScreen::CountdownLeft() const {
    if (!rewarded_) return 0;
    return std::max(0, static_cast<int>(std::ceil(kRewardedCountdownSeconds - (now_ - shownAt_))));
}

PixelRect AdScreen::CloseControl() const {
    const float size = 48 * dp_, inset = 8 * dp_;
    return {area_.x + area_.w - size - inset, area_.y + inset, size, size};
}

// Centred in the game area with at least 16 dp free on each side, up to 520 by 300 dp. An area 360
// dp wide gives a panel of 328 dp.
PixelRect AdScreen::ConsentPanel() const {
    const float w = std::min(area_.w - 32 * dp_, 520 * dp_), h = std::min(area_.h - 32 * dp_, 300 * dp_);
    return {area_.x + (area_.w - w) / 2, area_.y + (area_.h - h) / 2, w, h};
}

PixelRect AdScreen::ConsentButton(Choice choice) const {
    const PixelRect panel = ConsentPanel();
    const float gap = 16 * dp_, h = 56 * dp_;
    // Three buttons and four equal gaps fill the panel's width. A 328 dp panel gives (328 - 64) /
    // 3 = 88 dp a button, starting at 16, 120 and 224 dp. The Choice value is the column, so the
    // enum's order is the order on screen and must match kChoiceLabels.
    const float w = (panel.w - 4 * gap) / 3;
    return {panel.x + gap + static_cast<float>(choice) * (w + gap), panel.y + panel.h - gap - h, w, h};
}

AdScreen::TapResult AdScreen::Tap(float x, float y) {
    if (ads::AdNetwork::ConsentFormOnScreen()) {
        for (int c = 0; c < kChoices; ++c) {
            if (!Inside(ConsentButton(static_cast<Choice>(c)), x, y)) continue;
            ads::ConsentForm::Answer(c == Consent        ? ads::ConsentChoice::Consent
                                     : c == DoNotConsent ? ads::ConsentChoice::DoNotConsent
                                                         : ads::ConsentChoice::Dismiss);
            return c == Consent        ? TapResult::Consented
                   : c == DoNotConsent ? TapResult::DidNotConsent
                                       : TapResult::ConsentLater;
        }
        return TapResult::Taken;  // the form is modal
    }
    if (ads::AdNetwork::FullScreenAdOnScreen()) {
        if (CountdownLeft() == 0 && Inside(CloseControl(), x, y)) {
            // A rewarded ad watched to its end has earned its reward by the time it can be closed.
            const bool rewarded = rewarded_;
            if (rewarded) ads::AdNetwork::GrantReward();
            ads::AdNetwork::CloseFullScreenAd();
            return rewarded ? TapResult::RewardedAndClosed : TapResult::AdClosed;
        }
        // Every other point counts as a click on the ad, including the close control's corner
        // while the countdown still runs.
        ads::AdNetwork::ClickFullScreenAd();  // the advertiser's page
        return TapResult::AdClicked;
    }
    if (const ads::BannerView* banner = BannerAt(x, y)) {
        // The size is read before the click is reported; whatever is not kBanner counts as the
        // medium banner.
        const ads::AdSize size = banner->GetAdSize();
        ads::AdNetwork::ClickBanner(size);
        return size == ads::kBanner ? TapResult::SmallBannerClicked : TapResult::MediumBannerClicked;
    }
    return TapResult::None;
}

// Must test the same three conditions as Tap, or a touch could be promised to an ad screen that
// then does not take it.
bool AdScreen::Covers(float x, float y) const {
    return ads::AdNetwork::ConsentFormOnScreen() || ads::AdNetwork::FullScreenAdOnScreen() || BannerAt(x, y);
}

const ads::BannerView* AdScreen::BannerAt(float x, float y) const {
    // Skips hidden and unloaded banners just as Draw does, so a banner that is not painted cannot
    // be hit.
    for (const ads::BannerView* banner : ads::AdNetwork::BannerViews())
        if (banner->IsShown() && banner->IsLoaded() && Inside(BannerBox(*banner, area_), x, y)) return banner;
    return nullptr;
}

void AdScreen::Label(QuadBatch& quads, TextCache& texts, const char* text, const PixelRect& box, float size,
                     const Color& color, bool bold) {
    // The size is cut to whole pixels and kept at 1 or more, so a tiny window never asks for text
    // of size 0.
    const auto& tex = texts.Get(text, std::max(1, static_cast<int>(size)), bold);
    if (!tex.texture) return;
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    quads.Textured({box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h}, tex.texture, color);
}

void AdScreen::Draw(QuadBatch& quads, TextCache& texts, const PixelRect& window) {
    for (const ads::BannerView* banner : ads::AdNetwork::BannerViews()) {
        if (!banner->IsShown() || !banner->IsLoaded()) continue;
        const PixelRect box = BannerBox(*banner, area_);
        quads.Fill(box, kPage);
        // The smaller limit wins so that the words fit both ways: a 320 by 50 box gives min(17.5,
        // 32) = 17.5, a 300 by 250 box min(87.5, 30) = 30.
        Label(quads, texts, "Test Ad", box, std::min(box.h * 0.35f, box.w * 0.1f), kMutedInk, true);
    }
    if (const ads::FullScreenAd* ad = ads::AdNetwork::FullScreenAdOnScreen()) {
        // Fills the window rather than the game area, so nothing of the game shows in the borders
        // around it.
        quads.Fill(window, kPage);
        scratch_.assign("Test Ad: ").append(ads::AdFormatName(ad->GetFormat()));
        Label(quads, texts, scratch_.c_str(), {area_.x, area_.y, area_.w, area_.h * 0.9f}, 40 * dp_, kInk, true);
        Label(quads, texts, "Tap the ad to visit the advertiser",
              {area_.x, area_.y + area_.h * 0.55f, area_.w, 30 * dp_}, 16 * dp_, kMutedInk, false);
        const PixelRect close = CloseControl();
        if (const int left = CountdownLeft(); left > 0) {
            scratch_ = "Reward in " + std::to_string(left) + " s";
            // Grows to the left only: x moves back by as much as the width gains, so the right
            // edge stays in line with the close control.
            const PixelRect wide{close.x - 100 * dp_, close.y, close.w + 100 * dp_, close.h};
            quads.Fill(wide, {0, 0, 0, 0.65f});
            Label(quads, texts, scratch_.c_str(), wide, 16 * dp_, kPage, true);
        } else {
            quads.Fill(close, {0, 0, 0, 0.72f});
            Label(quads, texts, "X", close, 26 * dp_, kPage, true);
        }
    }
    // Not an else branch: the form can be up together with an ad, and is then drawn over it.
    if (ads::AdNetwork::ConsentFormOnScreen()) {
        quads.Fill(window, {0, 0, 0, 0.72f});
        const PixelRect panel = ConsentPanel();
        quads.Fill({panel.x - 1, panel.y - 1, panel.w + 2, panel.h + 2}, kPanelEdge);
        quads.Fill(panel, kPage);
        Label(quads, texts, "Your privacy choices", {panel.x, panel.y + 16 * dp_, panel.w, 40 * dp_}, 24 * dp_, kInk,
              true);
        Label(quads, texts, "This game and its ad partners would like to use data from your device",
              {panel.x, panel.y + 76 * dp_, panel.w, 24 * dp_}, 14 * dp_, kInk, false);
        Label(quads, texts, "to show ads that suit you. You can also say no, or decide later.",
              {panel.x, panel.y + 100 * dp_, panel.w, 24 * dp_}, 14 * dp_, kInk, false);
        for (int c = 0; c < kChoices; ++c) {
            const PixelRect b = ConsentButton(static_cast<Choice>(c));
            const bool primary = c == Consent;
            quads.Fill(b, primary ? kAccent : Color{0.86f, 0.86f, 0.90f, 1.0f});
            Label(quads, texts, kChoiceLabels[c], b, 16 * dp_, primary ? kPage : kInk, true);
        }
    }
}

}  // namespace engine
