// The menu scenes as laid out for a phone: every text readable against what lies behind it,
// progress bars visible against their tracks, touch targets large and far enough apart, and
// nothing the player must read or press under the banners the scene shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/adclient/AdSize.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sceneio/SceneFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

double Linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(const Color& top, const Color& below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

// Every widget of a scene in drawing order, shown or not and at rest (the opening tweens grow
// panels and buttons from scale 0 to 1): a panel opened later is judged as it will be seen, over
// whatever is drawn before it.
struct Widget {
    GameObject* object;
    Rect rect;
};

void Collect(GameObject& object, std::vector<Widget>& out) {
    object.transform().localScale = glm::vec3(1.0f);
    if (auto* rect = object.GetComponent<RectTransform>()) out.push_back({&object, rect->rect()});
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

class SceneLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const Result<> loaded = engine.LoadSceneNow(GetParam());
        ASSERT_TRUE(loaded) << loaded.error();
        engine.ForEachObject([&](GameObject& o) {
            if (!o.transform().parent()) Collect(o, widgets);
        });
    }

    // The colour behind the point, from the widgets drawn before `index` (black when none).
    Color Behind(std::size_t index, glm::vec2 point) const {
        Color colour{0, 0, 0, 1};
        for (std::size_t i = 0; i < index; ++i) {
            const auto* image = widgets[i].object->GetComponent<Image>();
            if (image && image->color.a > 0 && widgets[i].rect.Contains(point)) colour = Over(image->color, colour);
        }
        return colour;
    }

    MemoryLogSink log;
    Engine engine{std::make_unique<SceneFiles>()};
    std::vector<Widget> widgets;
};

TEST_P(SceneLayoutTest, EveryTextStandsOutFromWhatLiesBehindIt) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const auto* text = widgets[i].object->GetComponent<Text>();
        if (!text || text->plainText().empty()) continue;
        const auto* own = widgets[i].object->GetComponent<Image>();
        const Color behind = own && own->color.a > 0 ? Over(own->color, Behind(i, widgets[i].rect.center()))
                                                     : Behind(i, widgets[i].rect.center());
        for (const TextRun& run : text->runs())
            EXPECT_GE(Contrast(Over(run.color, behind), behind), 4.5) << widgets[i].object->Path();
    }
}

TEST_P(SceneLayoutTest, ProgressBarsStandOutFromTheirTracks) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const auto* image = widgets[i].object->GetComponent<Image>();
        if (!image || image->fillAmount() >= 1.0f) continue;
        const Color behind = Behind(i, widgets[i].rect.center());
        EXPECT_GE(Contrast(Over(image->color, behind), behind), 3.0) << widgets[i].object->Path();
    }
}

TEST_P(SceneLayoutTest, TouchTargetsAreLargeEnoughAndApart) {
    const float dp = engine.Get<Screen>().referencePixelsPerDp;
    std::vector<const Widget*> buttons;
    for (const Widget& w : widgets)
        if (w.object->GetComponent<Button>()) buttons.push_back(&w);
    for (const Widget* b : buttons) {
        EXPECT_GE(b->rect.size().x, 48 * dp - 0.01f) << b->object->Path();
        EXPECT_GE(b->rect.size().y, 48 * dp - 0.01f) << b->object->Path();
        for (const Widget* other : buttons) {
            if (other <= b || other->object->transform().parent() != b->object->transform().parent()) continue;
            const float dx = std::max(b->rect.min.x, other->rect.min.x) - std::min(b->rect.max.x, other->rect.max.x);
            const float dy = std::max(b->rect.min.y, other->rect.min.y) - std::min(b->rect.max.y, other->rect.max.y);
            if (dx <= 0 && dy <= 0) continue;  // stacked alternatives (a toggle's two looks)
            EXPECT_GE(std::max(dx, dy), 8 * dp - 0.01f) << b->object->Path() << " and " << other->object->Path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GameScenes, SceneLayoutTest, ::testing::Values("Splash", "MainMenu", "Loading", "GamePlay"),
                         [](const auto& info) { return std::string(info.param); });

// What the player reads or presses while a scene shows both banners lies clear of the small
// banner (top centre) and the medium rectangle (bottom left), both at their sizes in dp on the
// phone the canvas is laid out for.
struct ClearOfBanners {
    const char* scene;
    std::vector<const char*> widgets;
};

class BannerLayoutTest : public ::testing::TestWithParam<ClearOfBanners> {};

TEST_P(BannerLayoutTest, WidgetsStayClearOfBothBanners) {
    MemoryLogSink log;
    Engine engine{std::make_unique<SceneFiles>()};
    const Result<> loaded = engine.LoadSceneNow(GetParam().scene);
    ASSERT_TRUE(loaded) << loaded.error();
    std::vector<Widget> all;
    engine.ForEachObject([&](GameObject& o) {
        if (!o.transform().parent()) Collect(o, all);
    });
    const float dp = engine.Get<Screen>().referencePixelsPerDp;
    const float w = Canvas::kReferenceWidth, h = Canvas::kReferenceHeight;
    const Rect small{{(w - ads::kBanner.width * dp) / 2, h - ads::kBanner.height * dp},
                     {(w + ads::kBanner.width * dp) / 2, h}};
    const Rect medium{{0, 0}, {ads::kMediumRectangle.width * dp, ads::kMediumRectangle.height * dp}};
    for (const char* name : GetParam().widgets) {
        SCOPED_TRACE(name);
        auto found =
            std::find_if(all.begin(), all.end(), [&](const Widget& wd) { return wd.object->Path().ends_with(name); });
        ASSERT_NE(found, all.end());
        EXPECT_FALSE(found->rect.Overlaps(small));
        EXPECT_FALSE(found->rect.Overlaps(medium));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BannerLayoutTest,
    ::testing::Values(ClearOfBanners{"Loading", {"Caption", "BarBack", "LoadingSlider", "LoadingText"}},
                      ClearOfBanners{"MainMenu",
                                     {"Page0/Title", "Page0/Story2", "Page0Btn", "BarFrame0", "ModeChoice/Caption",
                                      "Mode1btn", "Mode2btn", "ModeBackBtn", "Page1/Title", "Page1Btn", "Page2/Title",
                                      "Page2Btn", "MiniPanel", "ExitBox"}},
                      // The result and pause panels show the medium banner; the HUD the small one.
                      ClearOfBanners{"GamePlay",
                                     {"PausePanel/FG", "PausePanel/ResumeBtn", "PausePanel/RestartBtn",
                                      "PausePanel/HomeBtn", "LevelFailedPanel/FG", "LevelFailedPanel/RestartBtn",
                                      "LevelFailedPanel/HomeBtn", "LevelCompletePanel/FG", "LevelCompletePanel/HomeBtn",
                                      "ObjectivePanel", "PauseBtn", "HUD/Captions"}}),
    [](const ::testing::TestParamInfo<ClearOfBanners>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace engine
