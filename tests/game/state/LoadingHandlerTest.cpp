#include "game/state/LoadingHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

class LoadingHandlerTest : public GameTest {
protected:
    LoadingHandlerTest() { engine.SetWaitForBackgroundLoads(true); }
    void EnterLoading() { ASSERT_TRUE(engine.LoadSceneNow("Loading")); }
    static std::string Percent() { return engine::GameObject::Find("LoadingText")->GetComponent<engine::Text>()->text; }
    static float Fill() { return engine::GameObject::Find("LoadingSlider")->GetComponent<engine::Image>()->fillAmount(); }
};

TEST_F(LoadingHandlerTest, TheBarFillsInTwoSecondsAndOnlyThenTheGameplaySceneTakesOver) {
    EnterLoading();
    Frames(1);
    EXPECT_EQ(Percent(), "<size=35>1%</size>");
    EXPECT_NEAR(Fill(), 0.5f / 60.0f, 1e-5f);
    Frames(118);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
    EXPECT_EQ(Percent(), "<size=35>99%</size>");
    Frames(2);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

TEST_F(LoadingHandlerTest, OneLongFrameFillsTheBarAndAllowsActivationAtOnce) {
    EnterLoading();
    Frames(1, 2.5f);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

TEST_F(LoadingHandlerTest, EnteringAtTimeScaleZeroStillFillsTheBar) {
    engine.time().timeScale = 0.0f;
    EnterLoading();
    Frames(2);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_GT(Fill(), 0.0f);
    Frames(120);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

}  // namespace
}  // namespace game::testing
