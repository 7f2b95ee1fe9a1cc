/*
 * Runs coroutines and delayed calls by name through whole frames and checks the exact frame on
 * which each step happens. A sequence on the Stepper writes its progress into a list and holds a
 * guard object, so a test sees both how far it got and whether its frame is gone. The fixture
 * loads one object and attaches a new Stepper before each test; the test then starts a sequence,
 * steps frames and reads the list. The tests of delayed calls load their own object and, where
 * they read the Probe journal, clear it first because it is reached statically.
 */
#include <gmock/gmock.h>

#include "platform/core/GameObject.h"
#include "tests/platform/core/EngineTestSupport.h"
#include "tests/platform/core/Probe.h"

namespace engine::testing {
namespace {

// Records each step of its sequence; the guard shows the frame was destroyed (RAII ran).
class Stepper : public Component {
public:
    // All sequences running on one component append here, so entries of two copies interleave.
    std::vector<std::string> steps;
    // One flag serves every running copy: the first to end clears it, so it tells the truth only
    // while a single sequence runs.
    bool guardAlive = false;
    // Read after the wait, not at the start of the sequence.
    bool hideSelfAtStep = false;

    // Holds a reference to the component's flag, so the component must outlive the coroutine
    // frame.
    struct Guard {
        bool& alive;
        explicit Guard(bool& a) : alive(a) { alive = true; }
        ~Guard() { alive = false; }
    };

    Coroutine Waits(float seconds) {
        // A local of the coroutine lives in its frame across each co_await. It is destroyed when
        // the body ends or when the suspended frame is destroyed.
        Guard guard(guardAlive);
        steps.push_back("begin");
        co_await WaitForSeconds{seconds};
        steps.push_back("after-wait");
        if (hideSelfAtStep) {
            // Ends this very sequence while it is running, so the frame must survive until the
            // next suspension for the following push to land.
            gameObject().SetActive(false);
            steps.push_back("finished-step");
        }
        co_await NextFrame{};
        steps.push_back("next-frame");
    }
};

class SequenceTest : public EngineTest {
protected:
    SequenceTest() {
        Load(R"({ "objects": [ { "name": "S" } ] })");
        stepper = GameObject::Find(engine, "S")->AddComponent<Stepper>();
    }
    Stepper* stepper = nullptr;
};

TEST_F(SequenceTest, StartingRunsAtOnceToTheFirstWait) {
    stepper->StartCoroutine(stepper->Waits(1.0f));
    EXPECT_THAT(stepper->steps, ::testing::ElementsAre("begin"));
}

class StartsInStart : public Stepper {
public:
    void Start() override { StartCoroutine(Waits(0.0f)); }
};

TEST_F(SequenceTest, ASequenceStartedInTheFirstFrameStepRunsToItsFirstWaitAtOnce) {
    auto* starter = GameObject::Find(engine, "S")->AddComponent<StartsInStart>();
    // Start runs inside this frame. Even a wait of zero does not resume in the same frame, so only
    // "begin" is there.
    Frames(1);
    EXPECT_THAT(starter->steps, ::testing::ElementsAre("begin"));
    Frames(1);
    EXPECT_THAT(starter->steps, ::testing::ElementsAre("begin", "after-wait"));
}

TEST_F(SequenceTest, WaitOfZeroResumesInTheNextFrame) {
    stepper->StartCoroutine(stepper->Waits(0.0f));
    EXPECT_EQ(stepper->steps.size(), 1u);
    Frames(1);
    EXPECT_THAT(stepper->steps, ::testing::ElementsAre("begin", "after-wait"));
    Frames(1);
    EXPECT_EQ(stepper->steps.back(), "next-frame");
    // After "next-frame" the body has run to its end, which destroys the guard.
    EXPECT_FALSE(stepper->guardAlive);
}

TEST_F(SequenceTest, OneSecondWaitAtSixtyFramesResumesOnFrameSixty) {
    stepper->StartCoroutine(stepper->Waits(1.0f));
    // 59 frames of 1/60 s make about 0.983 s, just short of the wait.
    Frames(59);
    EXPECT_EQ(stepper->steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(stepper->steps.size(), 2u) << "float time summed over 60 frames must not slip a frame";
}

TEST_F(SequenceTest, WaitsStallAtTimeScaleZeroAndResumeAfter) {
    stepper->StartCoroutine(stepper->Waits(0.5f));
    engine.time().timeScale = 0.0f;
    // At full speed these frames would make 2 s, four times the wait.
    Frames(120);
    EXPECT_EQ(stepper->steps.size(), 1u);
    engine.time().timeScale = 1.0f;
    // 30 frames make 0.5 s, the whole wait, so none of it was used up while time stood still.
    Frames(30);
    EXPECT_EQ(stepper->steps.size(), 2u);
}

TEST_F(SequenceTest, DeactivationEndsSequencesAndRunsTheirCleanup) {
    stepper->StartCoroutine(stepper->Waits(0.1f));
    EXPECT_TRUE(stepper->guardAlive);
    stepper->gameObject().SetActive(false);
    // No frame has run since SetActive(false), so the cleanup must happen inside that call.
    EXPECT_FALSE(stepper->guardAlive);
    stepper->gameObject().SetActive(true);
    Frames(30);
    EXPECT_EQ(stepper->steps.size(), 1u);
}

TEST_F(SequenceTest, ASequenceThatHidesItsOwnerFinishesThatStep) {
    stepper->hideSelfAtStep = true;
    stepper->StartCoroutine(stepper->Waits(0.0f));
    // The first frame resumes and hides the owner; the other two would show "next-frame" if the
    // sequence lived on.
    Frames(3);
    EXPECT_THAT(stepper->steps, ::testing::ElementsAre("begin", "after-wait", "finished-step"));
    EXPECT_FALSE(stepper->guardAlive);
}

TEST_F(SequenceTest, SeveralCopiesRunSideBySide) {
    stepper->StartCoroutine(stepper->Waits(0.0f));
    stepper->StartCoroutine(stepper->Waits(0.0f));
    Frames(2);
    EXPECT_EQ(std::count(stepper->steps.begin(), stepper->steps.end(), "next-frame"), 2);
}

TEST_F(SequenceTest, ScheduledCallsRunByNameAfterTheirDelay) {
    Load(R"({ "objects": [ { "name": "P", "components": [ { "type": "Probe", "label": "p" } ] } ] })");
    auto* probe = GameObject::Find(engine, "P")->GetComponent<Probe>();
    Probe::Journal().clear();
    probe->Invoke("Tick", 0.5f);
    EXPECT_TRUE(probe->IsInvoking());
    probe->gameObject().SetActive(false);  // deactivation does not cancel
    // 29 frames make about 0.483 s; the thirtieth reaches the 0.5 s delay.
    Frames(29);
    EXPECT_THAT(Probe::Journal(), ::testing::ElementsAre("p.OnDisable"));
    Frames(1);
    EXPECT_EQ(Probe::Journal().back(), "p.Tick");
    EXPECT_FALSE(probe->IsInvoking());
}

TEST_F(SequenceTest, ScheduledCallOfUnknownNameIsALoggedError) {
    Load(R"({ "objects": [ { "name": "P", "components": [ { "type": "Probe" } ] } ] })");
    auto* probe = GameObject::Find(engine, "P")->GetComponent<Probe>();
    probe->Invoke("NoSuchMethod", 0.1f);
    probe->Invoke("Add", 0.1f);  // takes an argument: not callable by name
    // Both names are refused in the call itself, so nothing is left waiting.
    EXPECT_FALSE(probe->IsInvoking());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("NoSuchMethod"));
}

TEST_F(SequenceTest, DestroyingTheTargetDropsItsScheduledCalls) {
    Load(R"({ "objects": [ { "name": "P", "components": [ { "type": "Probe", "label": "p" } ] } ] })");
    auto* probe = GameObject::Find(engine, "P")->GetComponent<Probe>();
    Probe::Journal().clear();
    probe->Invoke("Tick", 0.1f);
    engine.Destroy(probe->gameObject());
    Frames(30);
    // Counts only the scheduled call, so other entries the destruction may write do not matter.
    EXPECT_EQ(std::count(Probe::Journal().begin(), Probe::Journal().end(), "p.Tick"), 0);
}

}  // namespace
}  // namespace engine::testing
