/*
 * Fixes the order and timing of component steps across loading, activation, destruction, scene
 * changes, events and quitting. Probe components append "label.Step" lines to one shared journal,
 * and a test drives the engine, takes the journal and compares it with an exact sequence. Because
 * the sequence is exact, a step that runs twice, too early or not at all fails the test. Small
 * components defined beside their tests make awkward calls from inside a step, such as destroying
 * their own object or shutting the engine down.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "platform/core/AssetsFolder.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectQueries.h"
#include "platform/core/RenderSettings.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/platform/core/EngineTestSupport.h"
#include "tests/platform/core/Probe.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public EngineTest {
protected:
    // The journal is static and outlives a test, so lines left by an earlier one must be dropped
    // before anything loads.
    LifecycleTest() { Probe::Journal().clear(); }
    // Taking also empties the journal, so the next check sees only what happened since; calls that
    // ignore the result use it to discard setup noise.
    static std::vector<std::string> TakeJournal() { return std::exchange(Probe::Journal(), {}); }
    // Walks the active scene's own list rather than using GameObject::Find, so it also reaches
    // inactive objects and children. It returns null when no object has the name, and objects in
    // the persistent scene are not covered.
    Probe* ProbeOn(std::string_view name) {
        for (const auto& o : engine.activeScene().objects())
            if (o->name == name) return o->GetComponent<Probe>();
        return nullptr;
    }
};

TEST_F(LifecycleTest, CreationStepsRunAtLoadBeforeAnyFirstFrameStep) {
    Load(R"({ "objects": [
        { "name": "A", "components": [ { "type": "Probe", "label": "a" } ] },
        { "name": "B", "active": false, "components": [ { "type": "Probe", "label": "b" } ] },
        { "name": "C", "components": [ { "type": "Probe", "label": "c" } ] } ] })");
    // Awake and OnEnable run back to back for one object before the next begins, while the
    // inactive B gets neither.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"));
    Frames(1);
    // Inside a frame the steps go in passes instead: both Starts come before the first Update.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Start", "c.Start", "a.Update", "c.Update"));
}

TEST_F(LifecycleTest, FirstFrameStepOnceAndOnlyWhileActive) {
    Load(R"({ "objects": [ { "name": "B", "active": false, "components": [ { "type": "Probe", "label": "b" } ] } ] })");
    Frames(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    ProbeOn("B")->gameObject().SetActive(true);
    // Activation runs the creation steps inside SetActive itself, with no frame in between; Start
    // still waits for the next frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("b.Awake", "b.OnEnable"));
    Frames(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("b.Start", "b.Update", "b.Update"));
    ProbeOn("B")->gameObject().SetActive(false);
    Frames(1);
    ProbeOn("B")->gameObject().SetActive(true);
    Frames(1);
    // The second activation brings OnEnable but neither Awake nor Start, since both have already
    // run for this component.
    EXPECT_THAT(TakeJournal(), ElementsAre("b.OnDisable", "b.OnEnable", "b.Update"));
}

TEST_F(LifecycleTest, DeactivatingAParentStopsTheChildsPerFrameStep) {
    Load(R"({ "objects": [ { "name": "P", "children": [
        { "name": "Child", "components": [ { "type": "Probe", "label": "c" } ] } ] } ] })");
    Frames(1);
    TakeJournal();
    GameObject* parent = GameObject::Find(engine, "P");
    parent->SetActive(false);
    EXPECT_FALSE(ProbeOn("Child")->gameObject().activeInHierarchy());
    // The child's own flag stays true, so reactivating the parent can bring it back without
    // touching the child.
    EXPECT_TRUE(ProbeOn("Child")->gameObject().activeSelf());
    Frames(3);
    EXPECT_THAT(TakeJournal(), ElementsAre("c.OnDisable"));
    EXPECT_EQ(GameObject::Find(engine, "Child"), nullptr) << "search sees only active objects";
}

// Asks for its own object's destruction from inside Update, then checks that the object can still
// be found during the same step.
class SelfDestroyer : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        Destroy(gameObject());
        EXPECT_NE(GameObject::Find(engine(), "Doomed"), nullptr) << "destroy waits for the end of the frame";
    }
};

TEST_F(LifecycleTest, DestroyFromOwnStepTakesEffectAtEndOfFrameAndRefsReadEmpty) {
    Load(R"({ "objects": [ { "name": "Doomed", "children": [ { "name": "Kid" } ] } ] })");
    GameObject* doomed = GameObject::Find(engine, "Doomed");
    auto* destroyer = doomed->AddComponent<SelfDestroyer>();
    // Ref notices when its target is gone, unlike the raw pointers above, which must not be used
    // after the frame that destroys the object.
    Ref<GameObject> ref = doomed;
    Ref<GameObject> kid = GameObject::Find(engine, "Kid");
    Ref<Component> comp = destroyer;
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kid) << "children go with their parent";
    EXPECT_FALSE(comp);
    Frames(2);  // nothing dangles
}

TEST_F(LifecycleTest, SceneChangeIsDeferredAndSurvivorsCarryOver) {
    engine.Get<AssetsFolder>().Set(HH_TEST_FIXTURES);
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    Frames(1);
    TakeJournal();
    engine.LoadScene("Second");
    // LoadScene only records the request, so the old scene stays active until the next frame has
    // run.
    EXPECT_EQ(engine.activeScene().name(), "First");
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Second");
    auto journal = TakeJournal();
    // The old scene gets its full Update pass before it is torn down, and the new scene's objects
    // wake only after that. Keeper shows an Update but no OnDisable or OnDestroy because it
    // survives the change.
    EXPECT_THAT(journal, ElementsAre("keeper.Update", "first.Update", "first.OnDisable", "first.OnDestroy",
                                     "second.Awake", "second.OnEnable"));
    EXPECT_NE(GameObject::Find(engine, "Keeper"), nullptr);
}

// A level turns fog on for its player; the scene after it (the menu, or the level again) starts clear.
TEST_F(LifecycleTest, ASceneChangeClearsTheFogTheLastSceneSet) {
    Load(R"({ "objects": [] })", "Level");
    engine.Get<RenderSettings>().fog = true;
    Load(R"({ "objects": [] })", "Menu");
    EXPECT_FALSE(engine.Get<RenderSettings>().fog);
}

TEST_F(LifecycleTest, UnknownOrUnsafeSceneNamesLeaveTheCurrentScene) {
    Load(R"({ "objects": [ { "name": "Here" } ] })", "Here");
    for (std::string_view name : {"NoSuchScene", "../etc/passwd", "a/b", ""}) {
        engine.LoadScene(name);
        Frames(1);
        EXPECT_EQ(engine.activeScene().name(), "Here") << name;
    }
    // At least one log line for each of the four names tried, so a refused load is never silent.
    EXPECT_GE(log.Lines().size(), 4u);
    // The file system would stop reading the name at the NUL, at an existing scene's file.
    engine.Get<AssetsFolder>().Set(HH_TEST_FIXTURES);
    // The explicit length of 12 counts the 11 characters of "Second.json" plus the NUL. Built from
    // the bare literal, the view would end before the NUL and the case would not be tested.
    const Result<> loaded = engine.LoadSceneNow(std::string_view("Second.json\0", 12));
    EXPECT_FALSE(loaded);
    EXPECT_THAT(loaded.error(), ::testing::StartsWith("refused scene name"));
}

// Calls that would free the frame's components while the frame walks them.
class ChangesSceneInUpdate : public Component {
public:
    bool shutDown = false;
    std::string error;
    // One component covers both calls: it attempts an immediate load until the test sets shutDown,
    // then asks for shutdown. The load's message is kept in error so the test can read it after
    // the frame.
    void Update() override {
        if (shutDown)
            engine().Shutdown();
        else
            error = engine().LoadSceneNow("Second").error();
    }
};

TEST_F(LifecycleTest, InsideAFrameLoadSceneNowIsRefusedAndShutdownWaitsForTheFrameEnd) {
    engine.Get<AssetsFolder>().Set(HH_TEST_FIXTURES);
    Load(R"({ "objects": [ { "name": "A" }, { "name": "B", "components": [ { "type": "Probe", "label": "b" } ] } ] })");
    auto* changer = GameObject::Find(engine, "A")->AddComponent<ChangesSceneInUpdate>();
    Frames(1);
    EXPECT_THAT(changer->error, ::testing::HasSubstr("LoadSceneNow: refused during a frame"));
    EXPECT_EQ(engine.activeScene().name(), "Test");

    changer->shutDown = true;
    TakeJournal();
    // Two frames are stepped, yet b.Update appears once: the shutdown takes effect at the end of
    // the first, and the second runs no steps.
    Frames(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("b.Update", "b.Quit", "b.OnDisable", "b.OnDestroy"))
        << "the frame finishes, then the quit steps; later frames do nothing";
}

TEST_F(LifecycleTest, AsyncLoadActivatesOnlyWhenAllowedAndComplete) {
    engine.Get<AssetsFolder>().Set(HH_TEST_FIXTURES);
    Load(R"({ "objects": [ { "name": "Here" } ] })", "Here");
    auto op = engine.LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    // Reading goes on outside the frame loop, so this polls without stepping, for at least two
    // seconds if progress never reaches 0.9. That value is where progress rests while activation
    // is held back.
    for (int i = 0; i < 2000 && op->progress() < 0.9f; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Many frames pass with the data ready, to show that it is the flag and not a delay that holds
    // the scene back.
    Frames(30);
    EXPECT_EQ(engine.activeScene().name(), "Here");
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Second");
    EXPECT_TRUE(op->isDone());
}

TEST_F(LifecycleTest, QuitStepsRunOnEveryLiveComponentThenDestruction) {
    Load(R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "label": "a" } ] },
                           { "name": "B", "active": false, "components": [ { "type": "Probe", "label": "b" } ] } ] })");
    Frames(1);
    TakeJournal();
    engine.Shutdown();
    // B was never activated, so it never woke and gets no quit, disable or destroy step. Outside a
    // frame, Shutdown does its work before returning.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Quit", "a.OnDisable", "a.OnDestroy"));
}

// A destruction step that creates an object (a late singleton, say) must not upset the teardown.
class SpawnsOnDestroy : public Component {
public:
    void OnDestroy() override {
        // Adding 64 objects from each such component grows the scene's object collection while
        // that scene is being taken down.
        for (int i = 0; i < 64; ++i) gameObject().scene().CreateObject("Late" + std::to_string(i));
    }
};

TEST_F(LifecycleTest, DestructionStepsMayCreateObjectsDuringSceneChangeAndQuit) {
    // Measured before any load, so that whatever the engine itself keeps alive cancels out of the
    // comparisons below.
    const std::size_t baseline = Object::LiveCount();
    Load(R"({ "objects": [ { "name": "A" }, { "name": "B" } ] })");
    GameObject::Find(engine, "A")->AddComponent<SpawnsOnDestroy>();
    GameObject::Find(engine, "B")->AddComponent<SpawnsOnDestroy>();
    Load(R"({ "objects": [ { "name": "C" } ] })", "Next");
    EXPECT_EQ(Object::LiveCount(), baseline + 2) << "only C and its transform: the late objects went with their scene";
    GameObject::Find(engine, "C")->AddComponent<SpawnsOnDestroy>();
    engine.Shutdown();
    // Quitting must also sweep up the 64 objects that C's component creates while it is being
    // destroyed.
    EXPECT_EQ(Object::LiveCount(), baseline);
}

TEST_F(LifecycleTest, EventsRunSceneBoundListenersFirstInOrderAdded) {
    Load(R"({ "objects": [
        { "name": "Target", "components": [ { "type": "Probe", "label": "t" } ] },
        { "name": "Button", "components": [ { "type": "Probe", "label": "b" } ] } ] })");
    Event event;
    event.AddListener([] { Probe::Journal().push_back("code.first"); });
    // A scene-bound call is assembled by hand here: the target component, its registered method,
    // an empty argument and the target's name.
    BoundCall call{ProbeOn("Target"), TypeRegistry::Find<Probe>()->FindMethod("Tick"), Argument(), "Target"};
    event.AddBoundCall(call);
    event.AddListener([] { Probe::Journal().push_back("code.second"); });
    // Drops the Awake and OnEnable lines from loading, so that only the event's calls are
    // compared.
    TakeJournal();
    event.Invoke();
    // The bound call was added second but runs first; the two code listeners keep the order in
    // which they were added.
    EXPECT_THAT(TakeJournal(), ElementsAre("t.Tick", "code.first", "code.second"));
}

}  // namespace
}  // namespace engine::testing
