// The convent's fixed props of the shipped gameplay scene stand free in the rooms they are shown with:
// no part of theirs inside a wall, a pillar or another block of that level or of the cloister. (The
// hurdle is left out: its planks are wedged into the jambs of the arch it bars.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/LevelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/geometry/Shape.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {
namespace {

struct Box {
    glm::vec3 lo{1e9f}, hi{-1e9f};
};

// The world box round a shape (its corners as placed, turned and scaled).
Box WorldBox(const engine::Shape& shape) {
    const glm::mat4 toWorld = shape.transform().LocalToWorld();
    const glm::vec3 half = shape.size * 0.5f;
    Box box;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1 ? 1.0f : -1.0f) * half.x, (corner & 2 ? 1.0f : -1.0f) * half.y,
                              (corner & 4 ? 1.0f : -1.0f) * half.z);
        const glm::vec3 p = toWorld * glm::vec4(local, 1.0f);
        box.lo = glm::min(box.lo, p);
        box.hi = glm::max(box.hi, p);
    }
    return box;
}

// Deeper than a touch: a prop resting on a floor or against a wall stands free.
bool Overlap(const Box& a, const Box& b) {
    constexpr float kTouch = 0.02f;
    return glm::all(glm::lessThan(a.lo + kTouch, b.hi)) && glm::all(glm::lessThan(b.lo + kTouch, a.hi));
}

// The shapes (only the solid ones with `solidOnly`) of an object and all below it, shown or not;
// `skip` and what is below it left out.
void ShapesUnder(const engine::GameObject& root, const engine::GameObject* skip, bool solidOnly,
                 std::vector<const engine::Shape*>& shapes) {
    if (&root == skip) return;
    if (const auto* s = root.GetComponent<engine::Shape>();
        s && (s->solid || !solidOnly) && s->kind != engine::ShapeKind::Plane)
        shapes.push_back(s);
    for (const engine::Transform* child : root.transform().children())
        ShapesUnder(child->gameObject(), skip, solidOnly, shapes);
}

using FixedPropsTest = MenuTest;

TEST_F(FixedPropsTest, EachStandsFreeInTheRoomsItIsShownWith) {
    Game().CurrentMode = 1;
    Game().CurrentLevel = 0;
    Open("GamePlay");
    auto* props = Object("Props").GetComponent<LevelsManager>();
    ASSERT_NE(props, nullptr);
    struct Case {
        const char* name;
        engine::GameObject* prop;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {"CodeSafe", props->CodeSafe.Get(), {0}},
        {"WomanCage", props->WomanCage.Get(), {4, 5}},
        {"BehoshWoman", props->BehoshWoman.Get(), {6}},
    };
    engine::GameObject& hub = Object("Levels/ConventHub");
    for (const Case& c : cases) {
        ASSERT_NE(c.prop, nullptr) << c.name;
        for (int level : c.levels) {
            engine::GameObject& env = Object("Levels/M1L0" + std::to_string(level));
            std::vector<const engine::Shape*> own, rooms;
            ShapesUnder(*c.prop, nullptr, false, own);
            ShapesUnder(env, c.prop, true, rooms);
            ShapesUnder(hub, c.prop, true, rooms);
            ASSERT_FALSE(own.empty()) << c.name;
            for (const engine::Shape* mine : own)
                for (const engine::Shape* solid : rooms)
                    EXPECT_FALSE(Overlap(WorldBox(*mine), WorldBox(*solid)))
                        << c.name << "/" << mine->gameObject().name << " stands inside " << solid->gameObject().Path()
                        << " in level 1-" << level;
        }
    }
}

}  // namespace
}  // namespace game::testing
