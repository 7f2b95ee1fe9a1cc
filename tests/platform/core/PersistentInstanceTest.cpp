/*
 * Checks that KeepFirstInstance keeps one component alive across scene loads and turns later
 * copies away. Awake asks it first and does its set-up only on a true result, so setUps counts the
 * accepted instances.
 */
#include "platform/core/GameObject.h"
#include "platform/core/PersistentInstance.h"
#include "platform/reflect/TypeInfo.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

class KeptManager : public Component {
public:
    static inline Ref<KeptManager> instance;
    static inline int setUps = 0;
    void Awake() override {
        if (!KeepFirstInstance(instance, *this)) return;
        ++setUps;
    }
};
HH_REGISTER_COMPONENT(KeptManager);

class PersistentInstanceTest : public EngineTest {
protected:
    PersistentInstanceTest() {
        // Static members outlast each test's engine, so both are reset before a scene loads.
        KeptManager::instance = nullptr;
        KeptManager::setUps = 0;
    }
};

TEST_F(PersistentInstanceTest, TheFirstStaysAcrossScenesAndALaterCopyGoesWithoutSettingUp) {
    Load(R"({ "objects": [ { "name": "Manager", "components": [ { "type": "KeptManager" } ] } ] })", "First");
    KeptManager* first = KeptManager::instance.Get();
    ASSERT_NE(first, nullptr);
    Load(R"({ "objects": [ { "name": "Copy", "components": [ { "type": "KeptManager" } ] } ] })", "Second");
    // Destruction waits for the end of a frame, so one must run before the copy can be expected
    // gone.
    Frames(1);
    EXPECT_EQ(KeptManager::instance.Get(), first);
    EXPECT_EQ(&first->gameObject().scene(), &engine.persistentScene());
    EXPECT_EQ(GameObject::Find(engine, "Copy"), nullptr);
    EXPECT_EQ(KeptManager::setUps, 1);
}

}  // namespace
}  // namespace engine::testing
