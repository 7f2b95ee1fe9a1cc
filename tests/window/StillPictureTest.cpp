// The interactive window draws a frame only when its picture changed: a still screen stays on
// screen without being drawn again, and anything that moves is drawn every frame.
#include "platform/core/Engine.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

class StillPictureTest : public WindowTest {
protected:
    // Steps one frame as the interactive loop does; true when it drew.
    bool Frame() {
        session->Step(1.0f / 60.0f);
        window->PollEvents();
        return app->PresentChanges();
    }
    int DrawnOf(int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) drawn += Frame() ? 1 : 0;
        return drawn;
    }
};

TEST_F(StillPictureTest, AStillScreenIsKeptAndEveryChangeIsDrawn) {
    Boot();
    Seconds(5.0f);  // the cold start's app-open ad, and the consent form over it, waiting for the player
    ASSERT_TRUE(engine::ads::AdNetwork::ConsentFormOnScreen());
    EXPECT_TRUE(Frame()) << "the first frame is drawn";
    EXPECT_EQ(DrawnOf(30), 0) << "the menu moving under the full-screen ad is hidden, so nothing changes";
    const std::size_t adQuads = app->renderer().quadsDrawn();

    ASSERT_EQ(engine::ads::ConsentForm::Answer(engine::ads::ConsentChoice::Consent), "");
    EXPECT_TRUE(Frame()) << "the form closing is drawn";
    EXPECT_EQ(DrawnOf(10), 0);
    app->renderer().Invalidate();
    EXPECT_TRUE(Frame()) << "a lost picture is drawn again";
    window->SetSize(1000, 600);
    window->PollEvents();
    EXPECT_TRUE(Frame()) << "a resized window is drawn again";
    EXPECT_EQ(DrawnOf(5), 0);

    ASSERT_EQ(engine::ads::AdNetwork::CloseFullScreenAd(), "");
    EXPECT_TRUE(Frame()) << "the menu shows";
    EXPECT_GT(app->renderer().quadsDrawn(), adQuads) << "what the ad hid is drawn now";
}

TEST_F(StillPictureTest, AWorldInViewIsDrawnEveryFrame) {
    Boot();
    ASSERT_TRUE(session->engine().LoadSceneFromText("Room", R"({ "objects": [
        { "name": "Eye", "components": [ { "type": "Camera", "depth": 5 } ] },
        { "name": "Wall", "transform": { "position": [0, 0, 4] },
          "components": [ { "type": "Shape", "size": [4, 3, 0.2], "color": "#a0a0a0" } ] } ] })"));
    Seconds(0.1f);
    EXPECT_EQ(DrawnOf(10), 10) << "its grain and lights move every frame";
}

}  // namespace
}  // namespace app::testing
