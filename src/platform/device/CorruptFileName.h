#pragma once
// Where an unusable data file is set aside: "prefs.json.corrupt-20240131T235959Z" (the device's UTC
// time), numbered "-2", "-3", … when that name is taken, so a second bad file never replaces the first.
#include <filesystem>

namespace engine {

class CorruptFileName {
public:
    static std::filesystem::path For(const std::filesystem::path& file);
};

}  // namespace engine
