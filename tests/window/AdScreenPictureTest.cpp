// The ad network's screens as the player sees and touches them: the consent form waits for the
// player's choice, a full-screen ad has a close control, and the game's UI beneath takes nothing.
#include "platform/adclient/FullScreenAd.h"
#include "platform/render/AdScreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

engine::Rect ToRect(const engine::PixelRect& r) {
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}
bool Accent(int r, int g, int b) {
    return b > 150 && b > r + 100 && g < 120;
}
bool Dark(int r, int g, int b) {
    return r + g + b < 240;
}

class AdScreenPictureTest : public WindowTest {
protected:
    engine::AdScreen& screen() { return renderer()->adScreen(); }
    engine::UiRenderer* renderer() { return &app->renderer(); }
    void Tap(const engine::PixelRect& r) { screen().Tap(r.x + r.w / 2, r.y + r.h / 2); }
};

TEST_F(AdScreenPictureTest, TheConsentFormWaitsForThePlayersChoice) {
    Boot();
    Seconds(5.0f);  // far past the simulated user's answer: a player at the window answers
    ASSERT_TRUE(engine::ads::AdNetwork::ConsentFormOnScreen());
    const Picture shot = Draw();
    const auto consent = screen().ConsentButton(engine::AdScreen::Consent);
    const engine::Rect button = ToRect(consent);
    EXPECT_GT(shot.Count(button, Accent), int(consent.w * consent.h * 0.6f)) << "the primary choice is drawn";
    const engine::Rect edge{button.min - 2.0f, button.max + 2.0f};  // its edge pixels, partly covered
    EXPECT_EQ(shot.Count(Accent) - shot.Count(edge, Accent), 0) << "nothing else in its colour";
    EXPECT_GE(consent.h, 48 * session->engine().Get<engine::Screen>().windowPixelsPerDp()) << "a 48 dp touch target";

    Tap({0, 0, 4, 4});  // outside its buttons: the form is modal and stays
    EXPECT_TRUE(engine::ads::AdNetwork::ConsentFormOnScreen());
    Tap(screen().ConsentButton(engine::AdScreen::DoNotConsent));
    EXPECT_FALSE(engine::ads::AdNetwork::ConsentFormOnScreen());
    Seconds(2.0f);
    EXPECT_FALSE(engine::ads::AdNetwork::ConsentFormOnScreen()) << "a choice made is not asked again";
}

TEST_F(AdScreenPictureTest, AFullScreenAdClosesOnlyThroughItsCloseControl) {
    ToMainMenu();
    Press("SettingsBtn");
    Seconds(1.0f);
    Press("BackBtn");
    Seconds(1.5f);
    const auto* ad = engine::ads::AdNetwork::FullScreenAdOnScreen();
    ASSERT_TRUE(ad);
    ASSERT_EQ(ad->GetFormat(), engine::ads::AdFormat::Interstitial);
    const Picture shot = Draw();
    const engine::Rect close = ToRect(screen().CloseControl());
    EXPECT_GT(shot.Count(close, Dark), int((close.max.x - close.min.x) * (close.max.y - close.min.y) * 0.5f))
        << "the close control is drawn in its corner";
    EXPECT_NEAR(close.max.x, 1280.0f - 8 * session->engine().Get<engine::Screen>().windowPixelsPerDp(), 1.0f);

    Tap({640, 360, 1, 1});  // the ad itself: a click, and it stays
    EXPECT_TRUE(engine::ads::AdNetwork::FullScreenAdOnScreen());
    Tap(screen().CloseControl());
    EXPECT_FALSE(engine::ads::AdNetwork::FullScreenAdOnScreen());
}

}  // namespace
}  // namespace app::testing
