/*
 * Gives out scene readings that can run off the frame thread. Each one owns copies of the assets
 * path, the name, any text and the floor-plan choice, all taken from the engine at the moment of
 * asking, so running it no longer touches the engine. What it yields owns the parsed data, and
 * Build later makes the objects from that.
 */
#include "platform/sceneio/SceneFiles.h"

#include <filesystem>
#include <utility>

#include "platform/core/AssetsFolder.h"
#include "platform/core/Engine.h"
#include "platform/sceneio/FloorPlanChooser.h"
#include "platform/sceneio/SceneLoader.h"

namespace engine {
namespace {

class ParsedScene final : public PreparedScene {
public:
    explicit ParsedScene(SceneData data) : data_(std::move(data)) {}
    const std::string& name() const override { return data_.name; }
    Result<> Build(Scene& scene) const override { return SceneLoader::Build(data_, scene); }

private:
    SceneData data_;
};

// An error passes through with its message; parsed data is moved into the ParsedScene, which owns
// it from then on.
Result<std::unique_ptr<PreparedScene>> Prepared(Result<SceneData> data) {
    if (!data) return Failure{data.error()};
    return std::unique_ptr<PreparedScene>(std::make_unique<ParsedScene>(std::move(*data)));
}

}  // namespace

SceneSource::Reading SceneFiles::Read(Engine& engine, std::string_view name) const {
    return [assets = engine.Get<AssetsFolder>().path(), name = std::string(name),
            plans = engine.Get<FloorPlanChooser>().For(name)] {
        return Prepared(SceneLoader::Parse(assets, name, plans));
    };
}

SceneSource::Reading SceneFiles::ReadText(Engine& engine, std::string_view name, std::string_view text) const {
    return [assets = engine.Get<AssetsFolder>().path(), name = std::string(name), text = std::string(text),
            plans = engine.Get<FloorPlanChooser>().For(name)] {
        // Text handed in has no path on disk, so messages are labelled with the name plus ".json".
        return Prepared(SceneLoader::ParseText(assets, name, name + ".json", text, plans));
    };
}

}  // namespace engine
