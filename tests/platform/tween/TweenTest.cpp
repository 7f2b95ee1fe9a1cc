/*
 * Steps an engine frame by frame and checks what tweens write to a Transform, when their
 * completion actions run and how many stay active. A test creates a tween through Tweens,
 * configures it by chained calls on the returned Tween, runs frames so that the tween pass
 * advances it, and then reads the transform. Values on the way are compared with a tolerance, end
 * values mostly exactly. Most tests share the fixture's box and completion counter; the one about
 * separate engines builds its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectQueries.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

// The test framework builds a new fixture for each test, so the counter starts at 0 and the box at
// its default pose with scale 1.
class TweenTest : public EngineTest {
protected:
    GameObject& Make(const char* name) { return *engine.activeScene().CreateObject(name); }
    std::size_t Active() { return engine.Get<TweenManager>().activeCount(); }

    // Must stay declared before t: members are initialised in declaration order, and t is bound
    // through box.
    GameObject& box = Make("Box");
    Transform& t = box.transform();
    int completions = 0;
    // Captures this, so the one counter serves any tween it is passed to; a test that expects 2
    // has given it to two tweens.
    std::function<void()> count = [this] { ++completions; };
};

// Frames are 1/60 s: 30 frames are half a second.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExactInTheFrameItIsDue) {
    // Runs from scale 1 to 2 over 60 frames. At frame 30 out-quad gives 1 - 0.5 * 0.5 = 0.75,
    // which makes the scale 1.75.
    Tweens::Scale(t, 2.0f, 1.0f)->OnComplete(count);
    Frames(30);
    EXPECT_NEAR(t.localScale.x, 1.75f, 1e-3f) << "out-quad is three quarters of the way at half time";
    EXPECT_EQ(t.localScale.x, t.localScale.z) << "a float scale sets all three axes";
    // Now 59 of the 60 frames have run, so a completion here would be one frame early.
    Frames(29);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(t.localScale, glm::vec3(2.0f));
    EXPECT_EQ(completions, 1);
    // Running on past the end shows that the action is not repeated and that the ended tween has
    // left the active count.
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, MadeInsideAFrameItAdvancesInThatFramesTweenPass) {
    struct Mover : Component {
        void Update() override {
            // The condition makes a single tween, in the first frame's Update. That frame's tween
            // pass comes after Update and already advances it by 1/60 s, a sixth of 0.1 s, so x is
            // 6 / 6 = 1 after one frame. Five more frames complete the six. If the tween had to
            // wait for the next frame, both checks would fail.
            if (time().frameCount == 1) Tweens::LocalMove(transform(), {6, 0, 0}, 0.1f)->SetEase(Ease::Linear);
        }
    };
    box.AddComponent<Mover>();
    Frames(1);
    EXPECT_NEAR(t.localPosition.x, 1.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(t.localPosition, glm::vec3(6, 0, 0));
}

// One row of the loop table. sampleFrame counts from the creation of the tween and must be less
// than the plays times 30, because the test runs the remaining frames minus one after sampling.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int sampleFrame;  // a frame inside the loops
    float sampleValue;
    float endValue;  // after loops × 30 frames; 0 = the start
};

// LocalMove of x from 0 to 1 over 0.5 s (30 frames), linear.
const LoopCase kLoops[] = {
    {"restart jumps back for each play", 3, LoopType::Restart, 36, 0.2f, 1.0f},
    {"yoyo of two comes back to the start", 2, LoopType::Yoyo, 45, 0.5f, 0.0f},
    {"yoyo of three ends at the end", 3, LoopType::Yoyo, 66, 0.2f, 1.0f},
    {"zero plays mean one", 0, LoopType::Yoyo, 15, 0.5f, 1.0f},
};

TEST_F(TweenTest, LoopsEndWhereTheirLastPlayEnds) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.name);
        // The rows share one transform and one counter, so both are reset. The tween of the row
        // before has ended by now and cannot write over the reset.
        t.localPosition = glm::vec3(0.0f);
        completions = 0;
        Tweens::LocalMove(t, {1, 0, 0}, 0.5f)->SetEase(Ease::Linear)->SetLoops(c.loops, c.type)->OnComplete(count);
        // Frame 36 with Restart is 6 frames into the second play: 6 / 30 = 0.2. Frame 45 with Yoyo
        // is 15 frames into the way back: 1 - 15 / 30 = 0.5. Frame 66 with Yoyo is 6 frames into
        // the third play, which runs outward again: 0.2.
        Frames(c.sampleFrame);
        EXPECT_NEAR(t.localPosition.x, c.sampleValue, 1e-3f);
        // The row with zero loops expects one full play, so the frame count is worked out from at
        // least one.
        const int plays = std::max(c.loops, 1);
        Frames(plays * 30 - c.sampleFrame - 1);
        EXPECT_EQ(completions, 0);
        Frames(1);
        EXPECT_EQ(t.localPosition.x, c.endValue);
        EXPECT_EQ(completions, 1);
        // The length of one more play shows that the end value is held and no extra loop begins.
        Frames(30);
        EXPECT_EQ(t.localPosition.x, c.endValue);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsPulsingAndNeverCompletes) {
    Tweens::Scale(t, 1.1f, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo)->OnComplete(count);
    Frames(30 * 20 + 6);  // 20 plays done: going out again, a fifth of the way
    EXPECT_NEAR(t.localScale.x, 1.02f, 1e-3f);
    Frames(30);  // the 22nd play runs back
    // 636 frames are 21 plays and 6 frames. The way back starts at 1.1 and has covered a fifth of
    // 0.1, which leaves 1.08.
    EXPECT_NEAR(t.localScale.x, 1.08f, 1e-3f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Active(), 1u);
}

TEST_F(TweenTest, YoyoPlaysTheCurveBackwardsInTime) {
    Tweens::LocalMove(t, {1, 0, 0}, 0.5f)->SetLoops(2, LoopType::Yoyo);  // out-quad
    Frames(30 + 15);
    // The return play reads the curve at 1 - 0.5 and gets 0.75. Applying out-quad afresh from the
    // far end would give 1 - 0.75 = 0.25 instead.
    EXPECT_NEAR(t.localPosition.x, 0.75f, 1e-3f) << "half way back is where half way out was";
}

TEST_F(TweenTest, AtTimeScaleZeroOnlyIndependentTweensRun) {
    GameObject& other = Make("Other");
    int independentDone = 0;
    // SetUpdate(true) makes the tween run on unscaled time, so its 30 frames pass although game
    // time stands still.
    Tweens::Scale(t, 2.0f, 0.5f)->SetUpdate(true)->OnComplete([&] { ++independentDone; });
    Tweens::Scale(other.transform(), 2.0f, 0.5f)->OnComplete(count);
    engine.time().timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(t.localScale, glm::vec3(2.0f));
    EXPECT_EQ(independentDone, 1);
    EXPECT_EQ(other.transform().localScale, glm::vec3(1.0f));
    EXPECT_EQ(completions, 0);

    engine.time().timeScale = 0.5f;  // game time at half speed: half a second takes a whole one
    // At half speed 59 frames are about 0.492 s of game time, just short of the 0.5 s. The 30
    // frames at scale zero have added nothing.
    Frames(59);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsEveryTweenOfTheTargetWhereItStands) {
    GameObject& other = Make("Other");
    Tweens::Scale(t, 1.1f, 0.2f)->SetLoops(-1, LoopType::Yoyo)->OnComplete(count);
    Tweens::LocalMove(t, {5, 0, 0}, 1.0f)->OnComplete(count);
    Tweens::Scale(other.transform(), 3.0f, 1.0f);
    // Nine frames are 0.15 s, inside the first play of 0.2 s. The assertions below make sure that
    // the scale is caught between its ends, or else a tween that never ran would pass.
    Frames(9);
    const glm::vec3 scale = t.localScale;
    const glm::vec3 position = t.localPosition;
    ASSERT_GT(scale.x, 1.0f);
    ASSERT_LT(scale.x, 1.1f);

    // Kill returns how many tweens it ended, here the endless scale and the move. The second call
    // at the end of the test returns 0 because nothing is left on this target.
    EXPECT_EQ(Tweens::Kill(t), 2);
    Frames(60);
    EXPECT_EQ(t.localScale, scale);
    EXPECT_EQ(t.localPosition, position);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other.transform().localScale, glm::vec3(3.0f)) << "other targets are untouched";
    EXPECT_EQ(Tweens::Kill(t), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheAction) {
    Tweens::LocalMove(t, {4, 0, 0}, 1.0f)->SetLoops(2, LoopType::Yoyo)->OnComplete(count);
    // After 10 frames this tween is still waiting out its delay. A completing Kill counts it all
    // the same, applies its end value and runs its action.
    Tweens::Scale(t, 2.0f, 1.0f)->SetDelay(5.0f)->OnComplete(count);  // not started yet
    Frames(10);
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    EXPECT_EQ(t.localPosition, glm::vec3(0.0f)) << "a yoyo of two ends at its start";
    EXPECT_EQ(t.localScale, glm::vec3(2.0f));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillingFromACompletionActionIsSafe) {
    GameObject& other = Make("Other");
    Tweens::Scale(t, 5.0f, 10.0f);
    Tweens::Scale(other.transform(), 5.0f, 10.0f)->OnComplete(count);
    Tweens::Scale(t, 2.0f, 0.2f)->OnComplete([&] {
        // The one tween counted is the ten-second scale. The tween whose action is running is no
        // longer counted, so Kill neither ends it twice nor runs its action again.
        EXPECT_EQ(Tweens::Kill(t), 1) << "the completing tween has already ended";
        EXPECT_EQ(Tweens::Kill(other.transform()), 1);
        Tweens::Scale(t, 3.0f, 0.2f)->OnComplete(count);
    });
    // The 12 frames are the 0.2 s of the tween that does the killing. The tween pass must cope
    // with others being removed and a new one being added while it runs an action.
    Frames(12);
    EXPECT_EQ(Active(), 1u) << "only the chained tween runs on";
    const glm::vec3 otherScale = other.transform().localScale;
    Frames(12);
    EXPECT_EQ(t.localScale, glm::vec3(3.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(other.transform().localScale, otherScale);
}

// Each step of a chain is made by the completion of the one before, in the tween pass.
TEST_F(TweenTest, AChainTakesTheSumOfItsStepsAtAnyFrameTime) {
    // Each count is the largest that stays below 0.8 s: 47 / 60 = 0.783, 26 * 0.03 = 0.78 and 11 *
    // 0.07 = 0.77. One more frame reaches or passes 0.8 s.
    struct Case {
        float dt;
        int framesBeforeTheEnd;  // the chain of 0.8 s is still running after these
    };
    for (const Case c : {Case{1.0f / 60.0f, 47}, Case{0.03f, 26}, Case{0.07f, 11}}) {
        int done = 0;
        // Time left over at the end of a step has to go to the next one. With frames of 0.03 s a
        // step of 0.2 s ends in its seventh frame, at 0.21 s; four steps rounded up like that
        // would need 28 frames, but 0.8 s is reached in the 27th.
        std::function<void(int)> step = [&](int left) {
            // left is captured by value because each action needs its own number, while step and
            // done are captured by reference and have to outlive the chain. The scale goes to 4,
            // 3, 2 and then 1.
            Tweens::Scale(t, static_cast<float>(left), 0.2f)->SetUpdate(true)->OnComplete([&, left] {
                if (left > 1)
                    step(left - 1);
                else
                    ++done;
            });
        };
        engine.time().timeScale = 0.0f;  // unscaled, as the panels' chains run
        step(4);
        Frames(c.framesBeforeTheEnd, c.dt);
        EXPECT_EQ(done, 0) << "dt " << c.dt << ": ends no earlier than 0.8 s";
        // The last step shrinks from 2 to 1, so a value above 1 means that it has not arrived yet.
        EXPECT_GT(t.localScale.x, 1.0f) << "dt " << c.dt << ": the last step is running";
        Frames(1, c.dt);
        EXPECT_EQ(done, 1) << "dt " << c.dt << ": ends in the frame that reaches 0.8 s";
        EXPECT_EQ(t.localScale, glm::vec3(1.0f));
        t.localScale = glm::vec3(1.0f);
    }
}

TEST_F(TweenTest, TweensStartedByActionsDuringACompletingKillLiveOn) {
    Tweens::Scale(t, 2.0f, 1.0f)->OnComplete([&] {
        Tweens::Kill(t, true);  // nothing left to end: no recursion
        Tweens::Scale(t, 0.0f, 0.5f)->OnComplete(count);
    });
    // Returns 1: the tween started by the action is neither counted nor completed by this call.
    // The scale is still 2 afterwards because the new tween has had no pass yet.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_EQ(t.localScale, glm::vec3(2.0f));
    EXPECT_EQ(Active(), 1u);
    Frames(30);
    EXPECT_EQ(t.localScale, glm::vec3(0.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    Tweens::ShakePosition(t, 1.0f, 1.0f)->OnComplete(count);
    Tweens::Scale(t, 2.0f, 1.0f)->OnComplete(count);
    Frames(10);
    Destroy(box);
    // Together 70 frames, past the 60 at which both tweens would have completed had their target
    // lived.
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, DurationZeroAppliesTheEndInTheNextPassEvenWhenPaused) {
    // Neither tween is set to unscaled time, so no time passes for them. With a duration of zero
    // they are due nevertheless.
    engine.time().timeScale = 0.0f;
    Tweens::LocalMove(t, {1, 2, 3}, 0.0f)->OnComplete(count);
    Tweens::Scale(t, 3.0f, 0.0f)->SetLoops(2, LoopType::Yoyo);
    EXPECT_EQ(t.localPosition, glm::vec3(0.0f)) << "settings are chained after creation: nothing happens at once";
    Frames(1);
    EXPECT_EQ(t.localPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(t.localScale, glm::vec3(1.0f)) << "a yoyo of two ends where it began";
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatMoment) {
    Tweens::LocalMove(t, {1, 0, 0}, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.5f)->OnComplete(count);
    Frames(15);
    EXPECT_EQ(t.localPosition.x, 0.0f);
    // Moved during the wait. The start value is read when the delay ends; had it been taken at
    // creation, the check after the next frames would see 0.5 instead of 0.
    t.localPosition.x = -1.0f;
    // The first 15 frames finish the delay, the other 15 play half of the move.
    Frames(15 + 15);
    EXPECT_NEAR(t.localPosition.x, 0.0f, 1e-3f) << "half way from -1 to 1";
    Frames(15);
    EXPECT_EQ(t.localPosition.x, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LocalRotateTakesTheShortestWay) {
    t.SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(t, {0, 10, 0}, 1.0f)->SetEase(Ease::Linear);
    Frames(30);
    const glm::vec3 half = t.localEulerAngles();
    // Half way along the 20 degrees from 350 to 10 the angle can read back as just above 0 or just
    // below 360. Taking the smaller of y and 360 - y accepts both, while the long way round would
    // give 180.
    EXPECT_NEAR(std::min(half.y, 360.0f - half.y), 0.0f, 0.01f) << "through 0, not through 180";
    Frames(30);
    EXPECT_NEAR(t.localEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, DoorTurnsToItsOpenPoseInTwoSeconds) {
    Tweens::LocalRotate(t, {0, 90, 0}, 2.0f);
    Frames(119);
    EXPECT_LT(t.localEulerAngles().y, 90.0f);
    Frames(1);
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndComesBackToRest) {
    t.localPosition = {10, 0, 0};
    Tweens::ShakePosition(t, 2.0f, 1.0f)->OnComplete(count);  // vibrato 10, randomness 90, fading out
    float firstQuarter = 0.0f, lastQuarter = 0.0f;            // largest offsets
    // Runs 119 of the 120 frames, so that the last one can be checked on its own for the exact
    // return to rest. The limit holds for each axis separately, with a little slack for rounding.
    for (int frame = 1; frame < 120; ++frame) {
        Frames(1);
        const glm::vec3 offset = t.localPosition - glm::vec3(10, 0, 0);
        ASSERT_LE(std::abs(offset.x), 1.0f + 1e-4f);
        ASSERT_LE(std::abs(offset.y), 1.0f + 1e-4f);
        ASSERT_LE(std::abs(offset.z), 1.0f + 1e-4f);
        if (frame <= 30) firstQuarter = std::max(firstQuarter, glm::length(offset));
        if (frame > 90) lastQuarter = std::max(lastQuarter, glm::length(offset));
    }
    EXPECT_GT(firstQuarter, 0.5f);
    EXPECT_LT(lastQuarter, 0.5f * firstQuarter) << "fading out";
    Frames(1);
    EXPECT_EQ(t.localPosition, glm::vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ShakeWithoutRandomnessStaysOnOneLineAndSnapsToWholeUnits) {
    Tweens::ShakePosition(t, 1.0f, glm::vec3(4, 4, 0), 10, 0.0f);
    // Takes the direction of the first offset that is long enough to measure; later offsets are
    // compared with it.
    glm::vec3 line(0.0f);
    for (int frame = 0; frame < 59; ++frame) {
        Frames(1);
        // Near the middle the offset is too short for a steady direction, and normalising a zero
        // vector gives no usable one.
        if (glm::length(t.localPosition) < 0.5f) continue;
        if (line == glm::vec3(0.0f)) line = glm::normalize(t.localPosition);
        // The cross product of two unit vectors is as long as the sine of the angle between them.
        // It is zero for opposite directions too, so swings to either side of the rest position
        // pass.
        ASSERT_NEAR(glm::length(glm::cross(line, glm::normalize(t.localPosition))), 0.0f, 1e-3f);
        ASSERT_EQ(t.localPosition.z, 0.0f);
    }
    // Fails if the loop skipped each frame as too short and so compared nothing.
    EXPECT_NE(line, glm::vec3(0.0f));

    GameObject& snapped = Make("Snapped");
    // The last argument turns snapping on: whatever the random direction, each axis must hold a
    // whole number.
    Tweens::ShakePosition(snapped.transform(), 1.0f, 3.0f, 10, 90.0f, true);
    for (int frame = 0; frame < 59; ++frame) {
        Frames(1);
        const glm::vec3 p = snapped.transform().localPosition;
        ASSERT_EQ(p, glm::round(p));
    }
}

TEST_F(TweenTest, EndedTweensAreReused) {
    Tween* first = Tweens::Scale(t, 2.0f, 0.1f);
    Frames(6);
    EXPECT_EQ(Active(), 0u);
    // The same pointer comes back for a new tween, so a Tween pointer kept after the end may refer
    // to a different tween.
    EXPECT_EQ(Tweens::Scale(t, 1.0f, 0.1f), first);
}

TEST(TweenEngineTest, EachEngineRunsItsOwnTweensAndTakesThemAlongWhenItGoes) {
    auto first = std::make_unique<Engine>();
    // With this at 0 the half-second steps below reach the tweens uncut.
    first->time().maximumDeltaTime = 0.0f;
    Transform& a = first->activeScene().CreateObject("A")->transform();
    bool completed = false;
    Tweens::Scale(a, 2.0f, 1.0f)->OnComplete([&] { completed = true; });
    first->Step(0.5f);
    // Destroys the engine while its tween is half done. That tween must neither complete nor turn
    // up in the second engine.
    first.reset();

    Engine second;  // often at the first one's address
    second.time().maximumDeltaTime = 0.0f;
    Transform& b = second.activeScene().CreateObject("B")->transform();
    Tweens::Scale(b, 3.0f, 1.0f)->SetEase(Ease::Linear);
    EXPECT_EQ(second.Get<TweenManager>().activeCount(), 1u) << "only its own tween";
    second.Step(0.5f);
    // Half of the linear way from 1 to 3.
    EXPECT_NEAR(b.localScale.x, 2.0f, 1e-4f);
    EXPECT_FALSE(completed);
}

// A figure facing a door opens it again in every frame. Each new opening starts from the pose the
// earlier ones reached and writes after them, so they are retired unseen: the door moves exactly as
// it does when the earlier ones are kept (a completion action keeps them), and only one runs.
TEST_F(TweenTest, ARestartEveryFrameRetiresTheOverwrittenTweensWithoutChangingThePose) {
    struct Opener : Component {
        bool keepEarlier = false;
        bool restarting = true;
        void Update() override {
            if (!restarting) return;
            Tween* tween = Tweens::LocalRotate(transform(), {0, 100, 0}, 1.0f);
            // The empty action has no effect of its own; having one is what stops the tween from
            // being retired early.
            if (keepEarlier) tween->OnComplete([] {});
        }
    };
    GameObject& kept = Make("Kept");
    Opener& retiring = *box.AddComponent<Opener>();
    Opener& keeping = *kept.AddComponent<Opener>();
    keeping.keepEarlier = true;
    for (int frame = 0; frame < 150; ++frame) {
        // Frames 0 to 39 each start one tween of 60 frames. None of them has ended at frame 39,
        // hence the forty kept ones, and the last ends at frame 98, well before the loop does.
        if (frame == 40) retiring.restarting = keeping.restarting = false;
        Frames(1);
        ASSERT_EQ(t.localRotation, kept.transform().localRotation) << "frame " << frame;
        if (frame == 39) {
            EXPECT_EQ(Active(), 1u + 40u) << "one for the door, all forty kept for the other";
        }
    }
    const glm::quat open = glm::angleAxis(glm::radians(100.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation, open)), 1.0f, 1e-5f) << "it ends open";
    EXPECT_EQ(Active(), 0u);
}

}  // namespace
}  // namespace engine::testing
