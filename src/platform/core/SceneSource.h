#pragma once
// Where an engine's scenes come from. The frame loop knows no file format: it asks its source for a
// scene by name (or by its text, for tests and tools) and builds what comes back at the end of a
// frame. The engine is handed its source when it is made; the game's is sceneio's SceneFiles.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace engine {

class Engine;
class Scene;

// A scene read and checked, not built yet.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
    virtual const std::string& name() const = 0;
    // Frame thread: creates the scene's objects in `scene`, which nothing has started yet.
    virtual Result<> Build(Scene& scene) const = 0;
};

class SceneSource {
public:
    // The read itself: it may run on any thread (a background load's worker) and reads nothing the
    // frame changes.
    using Reading = std::function<Result<std::unique_ptr<PreparedScene>>()>;

    virtual ~SceneSource() = default;
    // Frame thread, when the load is asked for: takes what the read needs from `engine` now.
    virtual Reading Read(Engine& engine, std::string_view name) const = 0;
    // The same from the scene's text, as if it were the file of that name.
    virtual Reading ReadText(Engine& engine, std::string_view name, std::string_view text) const = 0;
};

}  // namespace engine
