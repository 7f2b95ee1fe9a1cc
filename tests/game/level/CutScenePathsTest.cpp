// Every cut-scene camera of the shipped levels flies inside its rooms: nowhere along its way does it
// pass through the level's walls, floors or ceilings or come closer to them than its near plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/CameraPath.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/geometry/Shape.h"
#include "platform/physics/Physics.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {
namespace {

std::string Where(const glm::vec3& p) {
    // Appended: GCC 12 misreads "…" + std::string as an overlapping copy (-Wrestrict).
    return std::string("(")
        .append(std::to_string(p.x))
        .append(", ")
        .append(std::to_string(p.y))
        .append(", ")
        .append(std::to_string(p.z))
        .append(")");
}

class CutScenePathsTest : public MenuTest {
protected:
    // Shows only the rooms of these environments: their geometry and, with `doors`, their door
    // leaves, shut as a level starts (an end cut-scene follows a player who opened them).
    void ShowRooms(const std::vector<engine::GameObject*>& envs, bool show, bool doors = false) {
        for (engine::GameObject* env : envs) {
            for (engine::Transform* child : env->transform().children()) {
                const std::string& name = child->gameObject().name;
                const bool door = name.find("Door") != std::string::npos;
                child->gameObject().SetActive(show && (name == "Geometry" || (doors && door)));
            }
            env->SetActive(show);
        }
    }

    // Plays the cut-scene and reports the first place its camera meets a solid.
    std::string Fly(engine::GameObject& cutScene) {
        auto* path = cutScene.GetComponentInChildren<engine::CameraPath>();
        if (!path) return "";
        cutScene.SetActive(true);
        const engine::Transform& camera = path->transform();
        glm::vec3 last = camera.position();
        constexpr float kStep = 1.0f / 30.0f;
        std::string problem;
        for (float t = 0.0f; t <= path->duration + kStep && problem.empty(); t += kStep) {
            Frames(1, kStep);
            const glm::vec3 here = camera.position();
            engine::RaycastHit hit;
            if (engine::Physics::Linecast(engine, last, here, hit))
                problem = "passes through " + hit.gameObject->Path() + " at " + Where(hit.point);
            for (const glm::vec3 side : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1),
                                         glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0)})
                if (problem.empty() && engine::Physics::Linecast(engine, here, here + side * kClearance, hit))
                    problem = "comes within " + std::to_string(kClearance) + " m of " + hit.gameObject->Path() +
                              " at " + Where(here);
            if (problem.empty() && here.y > WallTop() - kClearance)
                problem =
                    "rises over the walls (their top is at " + std::to_string(WallTop()) + " m) at " + Where(here);
            if (problem.empty())
                if (const engine::GameObject* box = BoxAround(here))
                    problem = "is within " + std::to_string(kClearance) + " m of " + box->Path() + " at " + Where(here);
            if (!problem.empty()) problem += " after " + std::to_string(t) + " s";
            last = here;
        }
        cutScene.SetActive(false);
        return problem;
    }

    // The shown geometry's box (solid or not: ceilings are only drawn) that the point is inside of,
    // or nearer than the clearance to.
    const engine::GameObject* BoxAround(const glm::vec3& p) const {
        for (const engine::Shape* shape : shapes_) {
            if (!shape->gameObject().activeInHierarchy()) continue;
            const glm::vec3 local = glm::inverse(shape->transform().LocalToWorld()) * glm::vec4(p, 1.0f);
            const glm::vec3 half = shape->size * 0.5f + glm::vec3(kClearance);
            if (glm::all(glm::lessThan(glm::abs(local), half))) return &shape->gameObject();
        }
        return nullptr;
    }
    // The top of the highest wall shown: a camera above it looks out over the level.
    float WallTop() const {
        float top = -1e9f;
        for (const engine::Shape* shape : shapes_)
            if (shape->gameObject().activeInHierarchy() && shape->gameObject().name == "Wall")
                top = std::max(top, shape->transform().position().y + shape->size.y * 0.5f);
        return top;
    }
    void FindShapes() {
        engine.ForEachObject([&](engine::GameObject& o) {
            if (o.transform().parent() && o.transform().parent()->gameObject().name == "Geometry")
                if (const auto* shape = o.GetComponent<engine::Shape>(); shape && shape->kind == engine::ShapeKind::Box)
                    shapes_.push_back(shape);
        });
    }

    static constexpr float kClearance = 0.3f;  // the cameras' near plane
    std::vector<const engine::Shape*> shapes_;
};

TEST_F(CutScenePathsTest, EveryCutSceneCameraStaysInsideItsRooms) {
    Game().CurrentMode = 0;
    Game().CurrentLevel = 0;
    OpenEveryLevel();
    log.Clear();  // the menus' own set-up
    FindShapes();
    for (const char* away : {"GamePlay", "Player", "Cinematics", "Props"}) Object(away).SetActive(false);
    engine::GameObject& hub = Object("Levels/ConventHub");
    ShowRooms({&hub}, false);

    int flown = 0;
    for (engine::Transform* level : Object("Levels").transform().children()) {
        engine::GameObject& env = level->gameObject();
        if (&env == &hub) continue;
        const bool convent = env.name.starts_with("M1");
        std::vector<engine::GameObject*> rooms = {&env};
        if (convent) rooms.push_back(&hub);
        for (const char* name : {"EndCin", "StartCin"}) {
            engine::Transform* found = env.transform().Find(name);
            if (!found) continue;
            ShowRooms(rooms, true, std::string_view(name) == "StartCin");
            Frames(1);
            const std::string problem = Fly(found->gameObject());
            EXPECT_EQ(problem, "") << found->gameObject().Path() << ": the camera " << problem
                                   << "; move its points (docs/levels.md, cut-scenes)";
            flown += found->gameObject().GetComponentInChildren<engine::CameraPath>() != nullptr;
            ShowRooms(rooms, false);
        }
    }
    // Mode 1's first-level cut-scene flies over the cloister before the gatehouse comes up.
    engine::GameObject& gatehouse = Object("Levels/M1L00");
    ShowRooms({&gatehouse, &hub}, true);
    Object("Cinematics").SetActive(true);
    Frames(1);
    const std::string problem = Fly(Object("Cinematics/FirstLevelCin"));
    EXPECT_EQ(problem, "") << "Cinematics/FirstLevelCin: the camera " << problem;
    flown += Object("Cinematics/FirstLevelCin").GetComponentInChildren<engine::CameraPath>() != nullptr;

    EXPECT_GE(flown, 51) << "every level's end cut-scene and mode 0's start cut-scenes";
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace game::testing
