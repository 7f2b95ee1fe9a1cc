#pragma once
// An engine test over a small world: objects found by name, the control input cleared.
#include <string>

#include "platform/controls/ControlInput.h"
#include "platform/core/GameObject.h"
#include "tests/platform/core/EngineTestSupport.h"
#include "tests/support/NamedObject.h"

namespace engine::testing {

class WorldTest : public EngineTest {
protected:
    GameObject& Object(std::string_view name) { return testsupport::NamedObject(engine, name); }
    template <class T>
    T& On(std::string_view name) {
        T* c = Object(name).GetComponent<T>();
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    // Seconds of 1/60 s frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

// A floor to stand on and the player with controls and a camera pivot, for scenes to add to.
inline std::string PlayerOnFloor(const std::string& more = "") {
    return R"({ "objects": [
        { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [40, 0, 40] } ] },
        { "name": "Player", "tag": "Player", "components": [ { "type": "CharacterBody" } ],
          "children": [ { "name": "Eye", "transform": { "position": [0, 1.6, 0] } } ] },
        { "name": "PlayerControls", "components": [
            { "type": "PlayerControls", "body": "Player", "view": "Player/Eye" } ] })" +
           more + "] }";
}

}  // namespace engine::testing
