// What the player sees of the menus: labels that scale with their buttons, and banners at their
// true sizes in the game area whatever the window's shape.
#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

// Green must exceed 150 and lead both red and blue by more than 40, so white and grey pixels never
// count: (60, 200, 60) matches, (255, 255, 255) does not.
bool LabelGreen(int r, int g, int b) {
    return g > 150 && g > r + 40 && g > b + 40;
}
bool AdWhite(int r, int g, int b) {
    return r > 225 && g > 225 && b > 225;
}

// The smallest rectangle holding every matching pixel of the area.
template <class Match>
engine::Rect Bounds(const Picture& p, const engine::Rect& area, Match match) {
    // The box starts inside out so the first match sets both corners. With no match it stays that
    // way, and the size checks fail on a hugely negative width instead of passing.
    engine::Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (int y = int(area.min.y); y < int(area.max.y); ++y)
        for (int x = int(area.min.x); x < int(area.max.x); ++x) {
            const std::uint8_t* px = p.At(x, y);
            if (!match(px[0], px[1], px[2])) continue;
            box.min = glm::min(box.min, glm::vec2(x, y));
            // A pixel covers the span from x to x + 1, so matches in columns 10 to 19 give a width
            // of 10, not 9.
            box.max = glm::max(box.max, glm::vec2(x + 1, y + 1));
        }
    return box;
}

class MenuPictureTest : public WindowTest {};

TEST_F(MenuPictureTest, TheSettingsLabelsShrinkWithTheirButtonsWhileThePanelOpens) {
    ToMainMenu();
    Press("SettingsBtn");
    Seconds(0.1f);
    engine::GameObject& toggle = Object("EffectsToggle");
    const float drawn = toggle.GetComponent<engine::RectTransform>()->drawnScale().x;
    // Both bounds matter: at full scale an unscaled label would fit as well, and near zero there
    // would be too few green pixels to count.
    ASSERT_GT(drawn, 0.1f);
    ASSERT_LT(drawn, 0.9f) << "the panel is still opening";
    const Picture shot = Draw();
    int inside = 0;
    for (const char* on : {"EffectsToggle", "MusicToggle"}) {  // both read ON, in green
        const int n = shot.Count(Object(on).GetComponent<engine::RectTransform>()->screenRect(), LabelGreen);
        EXPECT_GT(n, 30) << on << ": the label is drawn";
        inside += n;
    }
    // The whole picture's count must equal the sum over the two buttons, so green drawn anywhere
    // else on the screen fails this too, not just a label spilling over.
    EXPECT_EQ(shot.Count(LabelGreen), inside) << "no part of a label lies outside its button";
}

TEST_F(MenuPictureTest, BannersKeepTheirSizeInDpInsideTheGameArea) {
    ToMainMenu();
    Press("SettingsBtn");  // shows the medium rectangle
    Seconds(1.5f);
    const float dp = engine::Screen::kPhoneReferencePixelsPerDp;
    for (const int width : {1280, 1600}) {
        SCOPED_TRACE(width);
        window->SetSize(width, 720);
        window->PollEvents();
        // The expected positions below are worked out from the requested width, so a window that
        // did not take it ends the test here.
        ASSERT_EQ(window->width(), width);
        const Picture shot = Draw();
        // The spare width is split evenly between the two sides: 0 at 1280, and 160 at 1600.
        const float left = (static_cast<float>(width) - 1280.0f) / 2.0f;  // bars beside a 16:9 game area
        // Bounds merges all the white it finds, so each banner gets its own band of rows: 250 down
        // to 720 here, the top 120 for the small one. Other white inside a band would stretch the
        // box.
        const engine::Rect medium = Bounds(shot, {{0, 250}, {float(width), 720}}, AdWhite);
        EXPECT_NEAR(medium.min.x, left, 1.5f);
        EXPECT_NEAR(medium.max.y, 720.0f, 1.5f);
        EXPECT_NEAR(medium.max.x - medium.min.x, 300 * dp, 2.0f);
        EXPECT_NEAR(medium.max.y - medium.min.y, 250 * dp, 2.0f);
        const engine::Rect small = Bounds(shot, {{0, 0}, {float(width), 120}}, AdWhite);
        EXPECT_NEAR(small.min.y, 0.0f, 1.5f);
        EXPECT_NEAR((small.min.x + small.max.x) / 2, float(width) / 2, 1.5f);
        EXPECT_NEAR(small.max.x - small.min.x, 320 * dp, 2.0f);
        EXPECT_NEAR(small.max.y - small.min.y, 50 * dp, 2.0f);
    }
}

}  // namespace
}  // namespace app::testing
