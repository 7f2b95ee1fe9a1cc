/*
 * Checks how a Figure chooses, times and blends its animation clips, and how its head turn eases
 * in and out. The fixture loads one object carrying both an Animator and a Figure. Move shifts
 * that object a little each frame, so the figure has to work out its speed from the change in
 * position, and the tests then read the current clip, the fade and the look weight.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/Figure.h"
#include "platform/core/GameObject.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

class FigureTest : public EngineTest {
protected:
    FigureTest() {
        Load(R"({ "objects": [ { "name": "Nurse", "components": [
            { "type": "Animator", "parameters": [ { "name": "Attack", "value": false } ] },
            { "type": "Figure", "look": "nurse" } ] } ] })");
        object = GameObject::Find(engine, "Nurse");
        figure = object->GetComponent<Figure>();
    }
    // Moves the figure over the ground at `speed` for `seconds`.
    void Move(float speed, float seconds) {
        // Game frames are 1/60 s, so 1 m/s for one second is 60 steps of 1/60 m. A step is made
        // before its frame runs, so that frame already sees it.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            object->transform().localPosition.z += speed / 60.0f;
            Frames(1);
        }
    }
    GameObject* object = nullptr;
    Figure* figure = nullptr;
};

// Until the game picks a clip, the figure picks by its motion and its animator.
TEST_F(FigureTest, PicksItsClipByHowItMovesUntilTheGameChooses) {
    struct Case {
        float speed;
        bool attack;
        FigureClip clip;
    };
    // One figure goes through the cases in order, so each new clip fades in from the one before.
    // The last case repeats the walking speed with Attack set, which shows that the flag outweighs
    // the motion.
    for (const Case c : {Case{0.0f, false, FigureClip::Idle}, Case{1.0f, false, FigureClip::Walk},
                         Case{3.0f, false, FigureClip::Chase}, Case{1.0f, true, FigureClip::Catch}}) {
        object->GetComponent<Animator>()->SetBool("Attack", c.attack);
        Move(c.speed, 1.0f);
        EXPECT_EQ(figure->current().clip, c.clip) << "at " << c.speed << " m/s";
        EXPECT_FLOAT_EQ(figure->fade(), 1.0f) << "a second is long enough to fade";
    }
    figure->Play(FigureClip::Look);
    // At this speed the figure would pick Walk if the choice were still its own.
    Move(1.0f, 0.5f);
    EXPECT_EQ(figure->current().clip, FigureClip::Look) << "the game's choice holds while it walks";
}

TEST_F(FigureTest, ANewClipStartsFromItsBeginningAndFadesFromTheLast) {
    Move(0.0f, 1.0f);
    // Read before Play, because the clip being left must keep this time as it fades out.
    const float idleTime = figure->current().time;
    figure->Play(FigureClip::Chase);
    EXPECT_EQ(figure->previous().clip, FigureClip::Idle);
    EXPECT_FLOAT_EQ(figure->previous().time, idleTime);
    EXPECT_FLOAT_EQ(figure->current().time, 0.0f);
    EXPECT_FLOAT_EQ(figure->fade(), 0.0f);
    figure->Play(FigureClip::Chase);  // playing what plays changes nothing
    EXPECT_FLOAT_EQ(figure->fade(), 0.0f);
    // Six frames are 0.1 s, which should leave the fade under way.
    Frames(6);
    EXPECT_GT(figure->fade(), 0.2f);
    EXPECT_LT(figure->fade(), 0.5f);
}

TEST_F(FigureTest, TheHeadTurnEasesInAndOut) {
    figure->LookAt({2.0f, 1.6f, 2.0f}, true);
    Frames(6);
    EXPECT_GT(figure->lookWeight(), 0.2f);
    EXPECT_LT(figure->lookWeight(), 1.0f);
    // With the six frames above this makes 0.6 s; the weight must stop at exactly 1 and not run
    // past it.
    Frames(30);
    EXPECT_FLOAT_EQ(figure->lookWeight(), 1.0f);
    figure->LookAt({2.0f, 1.6f, 2.0f}, false);
    Frames(30);
    EXPECT_FLOAT_EQ(figure->lookWeight(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
