// Includes point down the layers, and the arrows taken out of the engine layer stay out: each rule
// names the folder it holds for, the includes it forbids there (with any that stay allowed) and why.
// The check reads the source tree itself, so a new arrow fails the suite naming the file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One forbidden direction. Both `from` and `to` are compared as plain prefixes, so a folder needs
// its closing slash: "game/" would otherwise also match a sibling folder whose name starts the
// same way. The views do not own their text and must point at literals or other text that outlives
// the rules.
struct Rule {
    std::string_view from;  // a folder under src/
    std::string_view to;    // the start of a forbidden include: "platform/ui/", or "<SDL" for a library's
    std::string_view why;
    // Also prefixes, so an entry can be a whole folder or a single header. An empty string here
    // would match every include and switch the rule off.
    std::vector<std::string_view> allowed = {};  // includes under `to` that stay
};

// Built once, on first use. The order of the rules does not matter: each one is tested against
// each include, and none stops the search.
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"platform/", "game/", "the engine layer knows nothing of the game"},
        {"platform/", "app/", "the engine layer knows nothing of the executable"},
        {"game/", "app/", "the game knows nothing of the executable"},
        {"game/", "<SDL", "the game reaches the platform only through its headers"},
        {"game/", "<epoxy", "the game reaches the platform only through its headers"},
        {"game/", "<GL/", "the game reaches the platform only through its headers"},
        {"game/", "<bt", "the game reaches the platform only through its headers"},
        {"game/", "<Bullet", "the game reaches the platform only through its headers"},
        {"game/", "<LinearMath", "the game reaches the platform only through its headers"},
        {"game/", "<Recast", "the game reaches the platform only through its headers"},
        {"game/", "<Detour", "the game reaches the platform only through its headers"},
        {"platform/core/",
         "platform/",
         "the frame loop knows no file format, widget or device: modules are handed in or reach it",
         {"platform/core/", "platform/reflect/"}},
        {"platform/audio/", "platform/ui/", "sound knows no widgets"},
        {"platform/audio/", "platform/sceneio/", "sound knows no scene files"},
        {"platform/ui/", "platform/controls/", "widgets leave the pointer to the controls"},
        {"platform/prefs/", "platform/sceneio/", "JSON is read through core, not the scene layer"},
        {"platform/adclient/", "platform/sceneio/", "JSON is read through core, not the scene layer"},
        {"platform/analyticsclient/", "platform/sceneio/", "JSON is read through core, not the scene layer"},
        {"platform/anim/", "platform/physics/", "animation moves drawables, not bodies"},
        {"platform/render/",
         "platform/physics/",
         "drawables live in geometry/; only moving bodies are read",
         {"platform/physics/CharacterBody.h", "platform/physics/Rigidbody.h"}},
    };
    return rules;
}

// "platform/ui/Image.h" for a quoted include, "<SDL.h>" for a library's; empty for any other line.
std::string IncludeOf(const std::string& line) {
    // Matched from the first column, so an include behind comment signs is not counted. The length
    // check below comes before the character after the directive is read.
    const std::string_view directive = "#include ";
    if (!line.starts_with(directive) || line.size() <= directive.size()) return "";
    const char open = line[directive.size()];
    // Anything but a quote or an angle bracket, such as a macro name, leaves no closing character
    // and ends in the empty result.
    const char close = open == '"' ? '"' : open == '<' ? '>' : '\0';
    const std::size_t end = close ? line.find(close, directive.size() + 1) : std::string::npos;
    if (end == std::string::npos) return "";
    // Quotes are dropped but angle brackets are kept, so a rule for "<SDL" can never match a
    // quoted path. With the opening character at 9, "a.h" closes at 13 and gives 3 characters;
    // <SDL.h> closes at 15 and gives 7, brackets included.
    return open == '"' ? line.substr(directive.size() + 1, end - directive.size() - 1)
                       : line.substr(directive.size(), end - directive.size() + 1);
}

bool Allowed(const Rule& rule, std::string_view include) {
    for (std::string_view allowed : rule.allowed)
        if (include.starts_with(allowed)) return true;
    return false;
}

// "src/platform/ui/Image.cpp:5: platform/controls/ControlInput.h: widgets leave the pointer to the
// controls", for every forbidden include under `src`.
std::vector<std::string> ForbiddenArrows(const fs::path& src) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp")) continue;
        // Relative to `src` and with forward slashes on any platform, the form the rules are
        // written in. The output puts "src/" in front itself, so the folder passed in may have
        // another name, as the temporary tree below does.
        const std::string where = fs::relative(file, src).generic_string();
        std::ifstream in(file);
        std::string line;
        // Counts from 1, as editors do, and counts lines without an include too.
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string include = IncludeOf(line);
            if (include.empty()) continue;
            for (const Rule& rule : Rules())
                if (where.starts_with(rule.from) && include.starts_with(rule.to) && !Allowed(rule, include))
                    found.push_back("src/" + where + ":" + std::to_string(number) + ": " + include + ": " +
                                    std::string(rule.why));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// One string instead of a vector, so a failed comparison prints the findings line by line; no
// findings give the empty string.
std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(IncludeArrowsTest, TheSourceTreeHasNoForbiddenInclude) {
    // The source tree is found from the fixtures folder, two levels below the root of the project.
    const fs::path src = fs::path(HH_TEST_FIXTURES).parent_path().parent_path() / "src";
    // A wrong folder without sources would yield no findings and let the test pass without
    // checking anything.
    ASSERT_TRUE(fs::is_directory(src / "platform" / "core")) << src;
    EXPECT_EQ(Listed(ForbiddenArrows(src)), "");
}

TEST(IncludeArrowsTest, APlantedArrowIsNamedByFileLineAndReasonAndAnAllowedOneIsNot) {
    testsupport::TempDir tree("hh-layers");
    // The parent folders are made first, since each planted file sits in a folder of its own.
    const auto plant = [&](const std::string& file, const std::string& text) {
        fs::create_directories((tree.Path() / file).parent_path());
        tree.Write(file, text);
    };
    // Each file pairs a permitted include with a forbidden one, so the expected line numbers show
    // that the first was passed over and the second caught.
    plant("platform/ui/Widget.cpp",
          "#include \"platform/ui/Widget.h\"\n#include \"platform/controls/ControlInput.h\"\n");
    plant("platform/core/Loop.cpp",
          "#include \"platform/reflect/TypeInfo.h\"\n#include \"platform/sceneio/SceneLoader.h\"\n");
    // Both headers are under the forbidden physics folder; Rigidbody.h is on the rule's allowed
    // list and Collider.h is not.
    plant("platform/render/Draw.cpp",
          "#include \"platform/physics/Rigidbody.h\"\n#include \"platform/physics/Collider.h\"\n");
    plant("game/level/Door.h", "#pragma once\n// #include <SDL.h> in a comment is no include\n#include <SDL.h>\n");
    // The files were planted in the order ui, core, render, game and are expected sorted by path.
    EXPECT_EQ(Listed(ForbiddenArrows(tree.Path())),
              "src/game/level/Door.h:3: <SDL.h>: the game reaches the platform only through its headers\n"
              "src/platform/core/Loop.cpp:2: platform/sceneio/SceneLoader.h: the frame loop knows no file format, "
              "widget or device: modules are handed in or reach it\n"
              "src/platform/render/Draw.cpp:2: platform/physics/Collider.h: drawables live in geometry/; only "
              "moving bodies are read\n"
              "src/platform/ui/Widget.cpp:2: platform/controls/ControlInput.h: widgets leave the pointer to the "
              "controls\n");
}

}  // namespace
