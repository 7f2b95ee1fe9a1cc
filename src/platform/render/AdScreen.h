#pragma once
// The simulated ad network's screens as a phone shows them, over the game: banners at their
// sizes in the game area, a full-screen ad with its close control (a rewarded ad's only after its
// countdown, when the reward is earned), and the consent form with its three choices. Drawing and
// taps share one layout, so what the player sees is what the touch hits.
#include <array>
#include <cstdint>
#include <string>

#include "platform/render/QuadBatch.h"

namespace engine {
namespace ads {
class BannerView;
}

class TextCache;

class AdScreen {
public:
    // A rewarded ad plays this long before its reward is earned and it can be closed.
    static constexpr double kRewardedCountdownSeconds = 5.0;

    // Follows what the network has on screen; `now` is the game's unscaled time in seconds, and
    // the game area and dp are the engine's screen's.
    void Update(double now, const PixelRect& gameArea, float windowPixelsPerDp);
    void Draw(QuadBatch& quads, TextCache& texts, const PixelRect& window);
    // What a tap did. Anything but None means an ad screen took it (nothing beneath may then see it).
    enum class TapResult {
        None,
        Taken,  // on a modal screen, but on nothing that acts
        Consented,
        DidNotConsent,
        ConsentLater,
        AdClosed,
        RewardedAndClosed,
        AdClicked,
        SmallBannerClicked,
        MediumBannerClicked,
    };
    // A tap in window pixels. The close control closes a full-screen ad (a rewarded one earns its
    // reward first); the rest of the ad, or a banner, is a click on the ad; the consent form's buttons
    // answer it.
    TapResult Tap(float x, float y);
    // Whether a tap there would go to an ad screen (Tap's answer, without tapping).
    bool Covers(float x, float y) const;

    // The layout, in window pixels.
    PixelRect CloseControl() const;
    enum Choice { Consent, DoNotConsent, Later, kChoices };
    PixelRect ConsentButton(Choice choice) const;
    // Whole seconds left on a rewarded ad's countdown, 0 when it can be closed.
    int CountdownLeft() const;

private:
    const ads::BannerView* BannerAt(float x, float y) const;
    void Label(QuadBatch& quads, TextCache& texts, const char* text, const PixelRect& box, float size,
               const Color& color, bool bold);
    PixelRect ConsentPanel() const;

    PixelRect area_;
    float dp_ = 1.0f;
    double now_ = 0.0;
    const void* ad_ = nullptr;  // the full-screen ad on screen, to notice a new one
    double shownAt_ = 0.0;
    bool rewarded_ = false;
    std::string scratch_;
};

}  // namespace engine
