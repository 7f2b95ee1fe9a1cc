// The frame loop knows no file format: it builds whatever the source it was handed prepares, in
// every way the game loads a scene, and an engine made without a source refuses each load with one
// message and keeps the scene it has.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneSource.h"

namespace engine {
namespace {

// A scene made in code: one object named after the scene; the scene "Missing" cannot be read.
class RoomInCode final : public PreparedScene {
public:
    explicit RoomInCode(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    Result<> Build(Scene& scene) const override {
        scene.CreateObject(name_);
        return {};
    }

private:
    std::string name_;
};

// Notes the thread each read ran on in `readOn`.
class RoomsInCode final : public SceneSource {
public:
    explicit RoomsInCode(std::thread::id& readOn) : readOn_(&readOn) {}
    Reading Read(Engine&, std::string_view name) const override {
        return [name = std::string(name), readOn = readOn_]() -> Result<std::unique_ptr<PreparedScene>> {
            *readOn = std::this_thread::get_id();
            if (name == "Missing") return Failure{"no room 'Missing'"};
            return std::unique_ptr<PreparedScene>(std::make_unique<RoomInCode>(name));
        };
    }
    Reading ReadText(Engine& engine, std::string_view, std::string_view text) const override {
        return Read(engine, text);
    }

private:
    std::thread::id* readOn_;
};

bool Holds(Engine& engine, const char* object) {
    const auto& objects = engine.activeScene().objects();
    return objects.size() == 1 && objects[0]->name == object;
}

TEST(SceneSourceTest, EveryWayOfLoadingBuildsWhatTheHandedInSourcePrepares) {
    MemoryLogSink log;
    std::thread::id readThread;
    Engine engine{std::make_unique<RoomsInCode>(readThread)};

    ASSERT_TRUE(engine.LoadSceneNow("Hall"));
    EXPECT_TRUE(Holds(engine, "Hall"));
    ASSERT_TRUE(engine.LoadSceneFromText("Any", "Ward"));
    EXPECT_TRUE(Holds(engine, "Ward"));

    engine.LoadScene("Chapel");
    EXPECT_TRUE(Holds(engine, "Ward")) << "a load asked for in game code waits for the frame's end";
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Holds(engine, "Chapel"));

    engine.SetWaitForBackgroundLoads(true);
    const auto op = engine.LoadSceneAsync("Yard");
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(Holds(engine, "Yard"));
    EXPECT_NE(readThread, std::this_thread::get_id()) << "a background load reads on its worker";

    EXPECT_FALSE(engine.LoadSceneNow("Missing"));
    EXPECT_TRUE(Holds(engine, "Yard"));
    EXPECT_EQ(log.Count("no room 'Missing'"), 1);
}

TEST(SceneSourceTest, AnEngineWithoutASourceRefusesEveryLoadAndKeepsItsScene) {
    MemoryLogSink log;
    Engine engine;
    engine.activeScene().CreateObject("Kept");
    EXPECT_FALSE(engine.LoadSceneNow("Hall"));
    EXPECT_FALSE(engine.LoadSceneFromText("Hall", "{}"));
    const auto op = engine.LoadSceneAsync("Hall");
    EXPECT_TRUE(op->failed());
    engine.LoadScene("Hall");
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Holds(engine, "Kept"));
    EXPECT_EQ(log.Count("this engine was made without a scene source: it loads no scenes"), 4);
}

}  // namespace
}  // namespace engine
