/*
 * Pins down which camera Camera::Rendering picks as cameras and their objects are switched on and
 * off. The tests load small scenes and query between changes without stepping a frame, so the
 * answer has to follow each change at once.
 */
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

class CameraTest : public EngineTest {
protected:
    // The result of Find is dereferenced directly, so the named object must exist and be active
    // when this is called.
    Camera* On(const char* name) { return GameObject::Find(engine, name)->GetComponent<Camera>(); }
};

TEST_F(CameraTest, TheEnabledCameraOnAnActiveObjectWithTheHighestDepthRenders) {
    EXPECT_EQ(Camera::Rendering(engine), nullptr);
    Load(R"({ "objects": [
        { "name": "PlayerCam", "components": [ { "type": "Camera", "depth": 0, "fieldOfView": 70 } ] },
        { "name": "PlayerShakeCam", "components": [ { "type": "Camera", "enabled": false, "depth": 5 } ] },
        { "name": "Cutscene", "active": false, "components": [ { "type": "Camera", "depth": 9 } ] } ] })");
    EXPECT_EQ(Camera::Rendering(engine), On("PlayerCam"));
    EXPECT_EQ(On("PlayerCam")->fieldOfView, 70.0f);

    On("PlayerShakeCam")->SetEnabled(true);
    EXPECT_EQ(Camera::Rendering(engine), On("PlayerShakeCam"));
    On("PlayerShakeCam")->SetEnabled(false);
    EXPECT_EQ(Camera::Rendering(engine), On("PlayerCam"));

    // GameObject::Find sees only active objects and Cutscene is loaded inactive, so it has to be
    // picked out of the full object walk.
    GameObject* cutscene = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        if (o.name == "Cutscene") cutscene = &o;
    });
    cutscene->SetActive(true);
    EXPECT_EQ(Camera::Rendering(engine), On("Cutscene"));
    cutscene->SetActive(false);
    GameObject::Find(engine, "PlayerCam")->SetActive(false);
    // Nothing qualifies now: PlayerShakeCam is disabled and the other two objects are inactive.
    EXPECT_EQ(Camera::Rendering(engine), nullptr);
}

TEST_F(CameraTest, OfEqualDepthsTheOneLoadedLastRenders) {
    Load(R"({ "objects": [ { "name": "A", "components": [ { "type": "Camera", "depth": 1 } ] },
                           { "name": "B", "components": [ { "type": "Camera", "depth": 1 } ] } ] })");
    EXPECT_EQ(Camera::Rendering(engine), On("B"));
}

}  // namespace
}  // namespace engine::testing
