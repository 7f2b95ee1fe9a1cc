#pragma once
// Scene files: JSON under <assets>/scenes/<Name>.json, with templates for repeated objects.
// Parse (any thread) reads the file and expands templates; Build (frame thread) creates the
// objects and components, reads every field through the type registry and resolves
// references. Every failure is one message naming the file, the JSON path and what was expected.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Scene;

struct SceneData {
    std::string name;
    std::string file;
    nlohmann::json objects;  // templates already applied
};

class SceneLoader {
public:
    static void SetAssetsDir(std::filesystem::path dir);
    static const std::filesystem::path& AssetsDir();

    static bool Parse(std::string_view sceneName, SceneData& out, std::string& error);
    static bool ParseText(std::string_view sceneName, std::string fileLabel, std::string_view text, SceneData& out,
                          std::string& error);
    static bool Build(const SceneData& data, Scene& scene, std::string& error);
};

}  // namespace engine
