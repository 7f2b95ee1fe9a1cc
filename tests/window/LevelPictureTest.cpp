// What the player sees in the real game's first level: the HUD's controls where their rectangles
// say and clear of the banner, the keypad over the level with each digit inside its key, and the
// pause, failed and complete panels over the level beside the medium banner they show.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/level/GamePlayHandler.h"
#include "game/level/UIManager.h"
#include "platform/adclient/AdSize.h"
#include "platform/adclient/BannerView.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

// Strict comparisons, so rectangles that only share an edge do not overlap: one ending at x = 10
// and one starting there give 10 < 10, which is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Turns origin and size into two corners: x 10, y 20, width 100, height 50 becomes {10, 20} to
// {110, 70}.
engine::Rect ToRect(const engine::ads::PixelRect& r) {
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// Where two pictures of the same frame differ: inside `area` (grown by a pixel of smoothing) and
// outside it.
struct Difference {
    int inside = 0, outside = 0;
};

// Both pictures must have the same size, since the bounds come from `a` alone and index `b` too.
Difference Compare(const Picture& a, const Picture& b, const engine::Rect& area) {
    // An area from x = 100 to 200 counts as inside from 98 to 202, so a widget's softened edge is
    // not taken for drawing outside it. Pixels are tested at their centres, hence the 0.5 below.
    const engine::Rect grown{area.min - 2.0f, area.max + 2.0f};
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t *p = a.At(x, y), *q = b.At(x, y);
            // Tiny colour shifts are ignored: channel differences of 8, 8 and 7 add up to 23 and
            // are skipped, while 8, 8 and 8 reach 24 and count.
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 24) continue;
            (grown.Contains({x + 0.5f, y + 0.5f}) ? d.inside : d.outside)++;
        }
    return d;
}

class LevelPictureTest : public WindowTest {
protected:
    engine::Rect ScreenRect(std::string_view name) {
        return Object(name).GetComponent<engine::RectTransform>()->screenRect();
    }
    // The frame as drawn, against the same frame without `name`: what that widget adds.
    Difference Drawn(std::string_view name) {
        engine::GameObject& widget = Object(name);
        const Picture with = Draw();
        widget.SetActive(false);
        const Picture without = Draw();
        widget.SetActive(true);
        return Compare(with, without, widget.GetComponent<engine::RectTransform>()->screenRect());
    }
    int Area(std::string_view name) {
        const engine::Rect r = ScreenRect(name);
        return static_cast<int>((r.max.x - r.min.x) * (r.max.y - r.min.y));
    }
    void Keep(const std::string& file) {
        if (const char* keep = std::getenv("HH_KEEP_SHOTS")) {
            const engine::Result<> saved = window->SavePng(std::string(keep) + "/" + file);
            EXPECT_TRUE(saved) << saved.error();
        }
    }
};

TEST_F(LevelPictureTest, TheHudShowsItsControlsWhereTheirRectanglesAreAndClearOfTheBanner) {
    PlayFirstLevel();
    Seconds(0.5f);
    ASSERT_TRUE(Active("ObjectivePanel"));
    Draw();
    Keep("level-hud.png");
    const auto* banner = engine::ads::AdNetwork::FindBanner(engine::ads::kBanner);
    ASSERT_TRUE(banner && banner->IsShown()) << "a level shows the small banner";
    const engine::Rect top = ToRect(banner->GetRectInPixels());
    for (const char* name : {"HUD/TouchControls/StickRing", "HUD/TouchControls/StickKnob", "HUD/TouchControls/LookHint",
                             "HUD/PauseBtn", "HUD/ObjectivePanel", "Levels/M1L00/GateControls/OpenGateBtn"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Active(name));
        const Difference d = Drawn(name);
        // A fifth is enough, since a control need not fill its rectangle: one of 100 by 100 pixels
        // must change more than 2000.
        EXPECT_GT(d.inside, Area(name) / 5) << "drawn in its rectangle";
        // Zero also requires that the rest of the frame stays the same across both draws.
        EXPECT_EQ(d.outside, 0) << "and nowhere else";
        EXPECT_FALSE(Overlap(ScreenRect(name), top)) << "clear of the banner";
    }
    // 640 is the middle of the 1280-pixel-wide window; the far edge of the ring and the near edge
    // of the hint are tested, so each lies wholly in its half.
    const engine::Rect ring = ScreenRect("HUD/TouchControls/StickRing");
    const engine::Rect look = ScreenRect("HUD/TouchControls/LookHint");
    EXPECT_LT(ring.max.x, 640.0f) << "the stick lies in the left half, where a thumb moves";
    EXPECT_GT(look.min.x, 640.0f) << "the look hint in the right half, where a drag looks";
    EXPECT_TRUE(ring.Contains(ScreenRect("HUD/TouchControls/StickKnob").center())) << "the knob rests in its ring";
}

TEST_F(LevelPictureTest, TheKeypadCoversTheLevelAndEachDigitLiesInsideItsKey) {
    PlayFirstLevel();
    // The player steps up to the porter's safe, whose zone opens the keypad.
    Object("Player").GetComponent<engine::CharacterBody>()->Teleport(
        Object("Levels/M1L00/CodeSafe").transform().position());
    Seconds(0.5f);
    ASSERT_TRUE(Active("HUD/CodePanel"));
    Draw();
    Keep("level-keypad.png");
    const Difference panel = Drawn("HUD/CodePanel");
    EXPECT_GT(panel.inside, Area("HUD/CodePanel") * 3 / 4) << "the keypad stands out from the level behind it";
    EXPECT_EQ(panel.outside, 0);
    const auto* banner = engine::ads::AdNetwork::FindBanner(engine::ads::kBanner);
    ASSERT_TRUE(banner && banner->IsShown());
    EXPECT_FALSE(Overlap(ScreenRect("HUD/CodePanel"), ToRect(banner->GetRectInPixels())));
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string key = "HUD/CodePanel/Key" + std::to_string(digit);
        SCOPED_TRACE(key);
        const engine::Rect button = ScreenRect(key);
        EXPECT_GE(button.max.y - button.min.y, 48 * session->engine().Get<engine::Screen>().windowPixelsPerDp() - 0.5f)
            << "a 48 dp key";
        const Difference label = Drawn(key + "/Label");
        EXPECT_GT(label.inside, 40) << "the digit is drawn";
        // The label's own rectangle is the key's: nothing of it lies outside the key.
        EXPECT_EQ(label.outside, 0);
        for (int other = digit + 1; other <= 9; ++other)
            EXPECT_FALSE(Overlap(button, ScreenRect("HUD/CodePanel/Key" + std::to_string(other)))) << other;
    }
}

// The panels that show the medium banner, each opened as the game opens it.
struct PanelCase {
    // The object's name under HUD. It also ends the test's name and the picture's file name, so it
    // must be unique and hold only letters, digits and '_'.
    const char* panel;
    // Paths relative to the panel; each button needs a child named Label.
    std::vector<const char*> buttons;
    // A plain function pointer, so the table's lambdas cannot capture. It takes the base fixture
    // because PanelPictureTest needs PanelCase complete and is declared after it.
    void (*open)(LevelPictureTest&);
};

class PanelPictureTest : public LevelPictureTest, public ::testing::WithParamInterface<PanelCase> {
public:
    void Open() { GetParam().open(*this); }
    // Public so that the pause case's lambda can call it from outside the class.
    void PressPause() { Press("PauseBtn"); }
};

TEST_P(PanelPictureTest, ThePanelCoversTheLevelBesideTheMediumBanner) {
    const PanelCase& c = GetParam();
    PlayFirstLevel();
    Open();
    Seconds(1.5f);  // the panel's opening
    CloseAds();     // the interstitial it shows
    Seconds(0.1f);
    const std::string panel = std::string("HUD/") + c.panel;
    ASSERT_TRUE(Active(panel));
    Draw();
    Keep(std::string("level-") + c.panel + ".png");
    // Only the panel's FG child is hidden and measured, so whatever else the panel draws stays in
    // both pictures and does not count as outside.
    const Difference drawn = Drawn(panel + "/FG");
    EXPECT_GT(drawn.inside, Area(panel + "/FG") * 3 / 4) << "the panel stands out from the level behind it";
    const auto* medium = engine::ads::AdNetwork::FindBanner(engine::ads::kMediumRectangle);
    ASSERT_TRUE(medium && medium->IsShown()) << "the panel shows the medium banner";
    const engine::Rect banner = ToRect(medium->GetRectInPixels());
    EXPECT_FALSE(Overlap(ScreenRect(panel + "/FG"), banner));
    for (const char* button : c.buttons) {
        const std::string name = panel + "/" + button;
        EXPECT_FALSE(Overlap(ScreenRect(name), banner)) << name << " lies clear of the medium banner";
        const Difference label = Drawn(name + "/Label");
        // A fixed count of pixels and not a share of the area, since text covers little of its
        // rectangle.
        EXPECT_GT(label.inside, 100) << name << ": its label is drawn";
        EXPECT_EQ(label.outside, 0) << name << ": inside its button";
    }
    for (const char* name : {"HUD/TouchControls/StickRing", "HUD/TouchControls/LookHint"})
        EXPECT_FALSE(Active(name)) << name << ": no controls on a panel";
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelPictureTest,
                         ::testing::Values(PanelCase{"PausePanel",
                                                     {"ResumeBtn", "RestartBtn", "HomeBtn"},
                                                     [](LevelPictureTest& t) {
                                                         // The downcast holds because Open is the only caller
                                                         // and passes its own PanelPictureTest.
                                                         static_cast<PanelPictureTest&>(t).PressPause();
                                                     }},
                                           PanelCase{"LevelFailedPanel",
                                                     {"RestartBtn", "HomeBtn"},
                                                     [](LevelPictureTest&) { UIManager::instance->LevelFailed(); }},
                                           PanelCase{"LevelCompletePanel",
                                                     {"HomeBtn"},
                                                     [](LevelPictureTest&) { UIManager::instance->LevelCOmplete(); }}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.panel); });

// The convent's last level: its end cut-scene holds its last picture, lines and all, until the
// level-complete panel opens over it; the screen is never left dark and empty.
TEST_F(LevelPictureTest, TheLastLevelsEndShowsItsCutScenesPictureUntilThePanel) {
    PlayFirstLevel(1, 9);
    Seconds(1.5f);  // the player comes up a second after the controls
    GamePlayHandler::instance->ActiveEndPoint();
    const engine::Collider& end = *Object("EndPoint").GetComponent<engine::Collider>();
    engine::CharacterBody& body = *Object("Player").GetComponent<engine::CharacterBody>();
    body.Teleport(end.WorldCenter() - body.center);
    Seconds(16.0f);  // past the cut-scene's 12 s, before the panel at 20 s
    ASSERT_FALSE(Active("LevelCompletePanel"));
    const Picture held = Draw();
    Keep("last-level-end.png");
    // The narration's first line, light on the dark picture.
    const engine::Rect line = ScreenRect("Levels/M1L09/EndCin/Narration/Line1");
    const int lit = held.Count(line, [](int r, int g, int b) { return r + g + b > 450; });
    EXPECT_GT(lit, 500) << "the cut-scene's lines stay on screen";
    EXPECT_GT(held.Mean(640, 600, 40) + held.Mean(640, 200, 40), 8) << "the picture is not a black screen";
    Seconds(4.5f);
    CloseAds();
    EXPECT_TRUE(Active("LevelCompletePanel"));
}

}  // namespace
}  // namespace app::testing
