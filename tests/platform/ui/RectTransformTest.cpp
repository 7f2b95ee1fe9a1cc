/*
 * Checks where rectangles end up, first in the reference canvas of 1280x720 with y up, then in
 * window pixels with y down. RectTransform places a rect by anchor, pivot, size and offset inside
 * its nearest ancestor with a rect, or in the canvas, and applies the scales of the transforms.
 * Screen then fits the canvas into the window's safe area and converts points both ways. The tests
 * share one small scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

class RectTransformTest : public EngineTest {
protected:
    RectTransformTest() {
        Load(R"({ "objects": [ { "name": "HUD", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "PickBtn", "rect": { "anchor": [0.9, 0.2], "size": [140, 140] } },
            { "name": "Panel", "rect": { "size": [400, 300] }, "children": [
              { "name": "Group", "children": [
                { "name": "Close", "rect": { "anchor": [0, 1], "pivot": [0, 1], "size": [100, 50], "offset": [10, -10] } } ] } ] } ] } ] })");
    }

    // The name must belong to an object with a rect, since both pointers are used without a check.
    RectTransform& RectOf(const char* name) { return *GameObject::Find(engine, name)->GetComponent<RectTransform>(); }
};

TEST_F(RectTransformTest, LaysOutInTheReferenceCanvasAndInsideParents) {
    // The anchor lies at 0.9 * 1280 = 1152 and 0.2 * 720 = 144; half the size of 140 to each side
    // gives 1082..1222 and 74..214.
    ExpectRect(RectOf("PickBtn").rect(), {1082, 74}, {1222, 214});
    ExpectRect(RectOf("Panel").rect(), {440, 210}, {840, 510});
    // Top-left corner of the panel, 10 in and 10 down, through an object without a rect.
    ExpectRect(RectOf("Close").rect(), {450, 450}, {550, 500});
    // Group has no rect and is skipped. Panel has just the canvas object above it, which has none
    // either, so it gets null.
    EXPECT_EQ(RectOf("Close").parentRect(), &RectOf("Panel"));
    EXPECT_EQ(RectOf("Panel").parentRect(), nullptr);
}

TEST_F(RectTransformTest, ScalesOfTheTransformsScaleAboutEachPivot) {
    GameObject::Find(engine, "Panel")->transform().localScale = glm::vec3(0.5f);
    // The centre at 640, 360 stays and half the size shrinks from 200x150 to 100x75.
    ExpectRect(RectOf("Panel").rect(), {540, 285}, {740, 435});
    // The panel's scale also halves the offset: from its top-left corner at 540, 435 the button is
    // 5 in and 5 down, and its size is 50x25.
    ExpectRect(RectOf("Close").rect(), {545, 405}, {595, 430});
    GameObject::Find(engine, "Group")->transform().localScale = glm::vec3(2.0f);
    // Group's scale brings the size back to 100x50 but leaves the button's own pivot, its top-left
    // corner at 545, 430, in place.
    ExpectRect(RectOf("Close").rect(), {545, 380}, {645, 430});

    GameObject::Find(engine, "Panel")->transform().localScale = glm::vec3(0.0f);
    EXPECT_FALSE(RectOf("Close").rect().Contains(RectOf("Close").rect().min)) << "a panel at scale 0 covers nothing";
}

TEST_F(RectTransformTest, TheReferenceCanvasFitsInsideTheSafeAreaOfTheWindow) {
    // The scale is the smaller of width / 1280 and height / 720, and spare room is split evenly.
    // For 2400x1080 it is 1.5, the canvas is 1920 wide and 240 stay free on each side. With 80 cut
    // off at the left, 2320 - 1920 = 400 are spare, so the canvas starts at 80 + 200 = 280.
    const struct {
        const char* window;
        glm::vec2 size;
        SafeAreaInsets insets;
        float scale;
        Rect canvas;   // where the reference canvas lies, window pixels
        Rect pickBtn;  // window pixels, y down
    } cases[] = {
        {"reference", {1280, 720}, {}, 1.0f, {{0, 0}, {1280, 720}}, {{1082, 506}, {1222, 646}}},
        {"1920x1080", {1920, 1080}, {}, 1.5f, {{0, 0}, {1920, 1080}}, {{1623, 759}, {1833, 969}}},
        {"2400x1080: bars left and right",
         {2400, 1080},
         {},
         1.5f,
         {{240, 0}, {2160, 1080}},
         {{1863, 759}, {2073, 969}}},
        {"2400x1080 with a notch",
         {2400, 1080},
         {80, 0, 0, 0},
         1.5f,
         {{280, 0}, {2200, 1080}},
         {{1903, 759}, {2113, 969}}},
        {"1280x800: bars above and below", {1280, 800}, {}, 1.0f, {{0, 40}, {1280, 760}}, {{1082, 546}, {1222, 686}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        engine.Get<Screen>().Set(c.size, c.insets);
        EXPECT_FLOAT_EQ(engine.Get<Screen>().scaleFactor(), c.scale);
        ExpectRect(engine.Get<Screen>().CanvasOnScreen(), c.canvas.min, c.canvas.max);
        ExpectRect(RectOf("PickBtn").screenRect(), c.pickBtn.min, c.pickBtn.max);
        // Converting there and back must return the same point, which ties the two directions
        // together in each window.
        const glm::vec2 back = engine.Get<Screen>().ToCanvas(engine.Get<Screen>().ToScreen({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-3f);
    }
}

TEST_F(RectTransformTest, AWindowWithoutAreaShowsNothing) {
    engine.Get<Screen>().Set({0, 0});
    EXPECT_EQ(engine.Get<Screen>().scaleFactor(), 0.0f);
    // At scale 0 there is no way back to a canvas point. NaN compares false with any bound, so it
    // cannot pass for a place on the canvas.
    EXPECT_TRUE(std::isnan(engine.Get<Screen>().ToCanvas({10, 10}).x));
}

}  // namespace
}  // namespace engine::testing
