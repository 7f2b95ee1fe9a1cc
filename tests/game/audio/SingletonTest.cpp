/*
 * Checks how Singleton<T>::Instance finds, creates or refuses an instance, using SoundManager and
 * a small probe component. Each test loads a scene from JSON text, calls the accessor with the
 * fixture's engine, then compares the returned pointer, the objects present and the log lines.
 * Together the tests follow an instance through its life: created on demand, adopted from the
 * scene, found twice, and gone after its scene or the engine has ended.
 */
#include "game/audio/Singleton.h"
#include "game/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"
#include "tests/game/audio/AudioTestSupport.h"

// A singleton whose creation step asks for the instance again, as a component reaching out
// to the sound manager from its own Awake would.
class NestedSingletonProbe : public Singleton<NestedSingletonProbe> {
public:
    // Keeps what the accessor returns while creation is still under way. The field stays null if
    // Awake never runs or the nested call yields nothing, so one pointer comparison catches both.
    void Awake() override { seenInAwake = Instance(engine()); }
    NestedSingletonProbe* seenInAwake = nullptr;
};
HH_REGISTER_COMPONENT(NestedSingletonProbe);

namespace game::testing {
namespace {

constexpr const char* kCreated =
    "[Singleton] An instance of SoundManager is needed in the scene, so '(singleton) SoundManager (GameObject)' was "
    "created with DontDestroyOnLoad.";
// The two spaces before the dash are part of the expected text.
constexpr const char* kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";
constexpr const char* kDestroyed =
    "[Singleton] Instance 'SoundManager' already destroyed on application quit. Won't create again - returning null.";

using SingletonTest = AudioGameTest;

TEST_F(SingletonTest, FirstCallCreatesASurvivingInstanceOnceAndLaterCallsAreSilent) {
    Load(R"({ "objects": [ { "name": "Menu" } ] })", "First");
    SoundManager* created = Singleton<SoundManager>::Instance(engine);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name, "(singleton) SoundManager");
    EXPECT_NE(created->_FGAudioSource, nullptr) << "its creation step ran inside the accessor";
    EXPECT_EQ(&created->gameObject().scene(), &engine.persistentScene());
    EXPECT_EQ(log.Count(kCreated), 1);

    // Counted after the creation message, so the second load and the second call together must add
    // no line of any kind, not merely no repeat of kCreated.
    const auto lines = log.Lines().size();
    Load(R"({ "objects": [ { "name": "Level" } ] })", "Second");
    EXPECT_EQ(Singleton<SoundManager>::Instance(engine), created);
    EXPECT_EQ(log.Lines().size(), lines);
}

TEST_F(SingletonTest, APlacedInstanceIsAdoptedAndItsSceneEndingIsTheEnd) {
    Load(R"({ "objects": [ { "name": "PlacedSound", "components": [ { "type": "SoundManager" } ] } ] })");
    SoundManager* placed = engine::GameObject::Find(engine, "PlacedSound")->GetComponent<SoundManager>();
    EXPECT_EQ(Singleton<SoundManager>::Instance(engine), placed);
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: PlacedSound"));
    // Being in the active scene rather than the persistent one is what lets the next Load end this
    // instance.
    EXPECT_EQ(&placed->gameObject().scene(), &engine.activeScene()) << "not marked to survive";

    Load(R"({ "objects": [ { "name": "Next" } ] })", "Next");
    EXPECT_EQ(Singleton<SoundManager>::Instance(engine), nullptr);
    EXPECT_EQ(log.Count(kDestroyed), 1);
    EXPECT_EQ(engine::GameObject::Find(engine, "(singleton) SoundManager"), nullptr) << "nothing is created again";
}

TEST_F(SingletonTest, TwoPlacedInstancesAreAnErrorAndTheFirstIsUsed) {
    Load(R"({ "objects": [ { "name": "A", "components": [ { "type": "SoundManager" } ] },
                           { "name": "B", "components": [ { "type": "SoundManager" } ] } ] })");
    EXPECT_EQ(Singleton<SoundManager>::Instance(engine),
              engine::GameObject::Find(engine, "A")->GetComponent<SoundManager>());
    EXPECT_EQ(log.Count(kTooMany), 1);
    // With two instances the error takes the place of the adoption message, even though A is still
    // returned.
    EXPECT_FALSE(log.Contains("[Singleton] Using instance already created: A"));
    EXPECT_EQ(engine::GameObject::Find(engine, "(singleton) SoundManager"), nullptr);
    EXPECT_NE(engine::GameObject::Find(engine, "B"), nullptr) << "the other one is left alone";
}

TEST_F(SingletonTest, AfterQuitEveryCallWarnsAndYieldsNothing) {
    Load(R"({ "objects": [ { "name": "Menu" } ] })");
    // Asserted first so that the nulls after Shutdown cannot come from an instance that never
    // existed.
    ASSERT_NE(Singleton<SoundManager>::Instance(engine), nullptr);
    engine.Shutdown();
    EXPECT_EQ(Singleton<SoundManager>::Instance(engine), nullptr);
    EXPECT_EQ(Singleton<SoundManager>::Instance(engine), nullptr);
    // Two calls give two warnings: the message is not limited to the first refusal.
    EXPECT_EQ(log.Count(kDestroyed), 2);
}

TEST_F(SingletonTest, ANestedCallFromTheCreationStepDoesNotBlock) {
    Load(R"({ "objects": [ { "name": "Menu" } ] })");
    NestedSingletonProbe* probe = Singleton<NestedSingletonProbe>::Instance(engine);
    ASSERT_NE(probe, nullptr);
    // The nested call must yield the very object being created, neither null nor a second probe.
    EXPECT_EQ(probe->seenInAwake, probe);
    EXPECT_EQ(Singleton<NestedSingletonProbe>::Instance(engine), probe);
    engine.Shutdown();
}

}  // namespace
}  // namespace game::testing
