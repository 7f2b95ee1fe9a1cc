#pragma once
// Named settings whose values must not live in the repository (the analytics keys). A value comes
// from the environment variable of that name, else from an untracked local-settings.json
// ({"NAME": "value", …}) in the data folder, else, in a development build only, from one at the
// top of the source tree the build came from (a release never trusts a path fixed at build time).
// Values are never logged: messages name the setting and the file only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::analytics {

class LocalSettings {
public:
    static constexpr std::string_view kFileName = "local-settings.json";
    static constexpr bool kFromSourceTree = HH_DEVELOPMENT_BUILD != 0;

    // Setting names look like environment variables: capital letters, digits and '_', not starting with a digit.
    // A key pasted where a name belongs fails this, so it is never echoed as a "name".
    static bool IsValidName(std::string_view name);

    // Empty when the setting has no value anywhere.
    static std::string Value(std::string_view name);

    // The local files searched, in order.
    static std::vector<std::filesystem::path> Files();
};

}  // namespace engine::analytics
