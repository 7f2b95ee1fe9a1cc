#pragma once
// A fresh engine per test, stepped with a fixed frame time.
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/sceneio/SceneFiles.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine.time().maximumDeltaTime = 0.0f; }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    // The scene must load; the test stops with the loader's message otherwise.
    void Load(std::string_view json, std::string_view name = "Test") {
        const Result<> loaded = engine.LoadSceneFromText(name, json);
        ASSERT_TRUE(loaded) << loaded.error();
    }

    MemoryLogSink log;
    Engine engine{std::make_unique<SceneFiles>()};
};

}  // namespace engine::testing
