#pragma once
// Where one engine's game files are read from (scenes/, levels/, models/, sounds/, resources/):
// engine.Get<AssetsFolder>(). A new engine reads the source tree's; the executable names the one
// beside it (or --assets), and a test its fixtures, for that engine alone.
#include <filesystem>

namespace engine {

class AssetsFolder {
public:
    AssetsFolder();
    const std::filesystem::path& path() const { return path_; }
    void Set(std::filesystem::path path) { path_ = std::move(path); }

private:
    std::filesystem::path path_;
};

}  // namespace engine
