#pragma once
// Where the objects a level file adds to a scene are written, so that a mistake found after the file
// was read (a component's field, a reference that does not resolve, a template's use) is reported at
// the level file's line rather than at a path of the scene. It keeps the file's text and looks lines
// up only when there is an error to describe, so a level that loads pays nothing for it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LevelSource {
public:
    // objectsOffset, objectsLine: where the objects section's JSON starts (byte, line number);
    // placedLines: the legend line of each object the legend placed, in reading order.
    LevelSource(std::string file, std::string text, std::size_t objectsOffset, int objectsLine,
                std::vector<int> placedLines)
        : file_(std::move(file)),
          text_(std::move(text)),
          objectsOffset_(objectsOffset),
          objectsLine_(objectsLine),
          placedLines_(std::move(placedLines)) {}

    // Paths inside the level: "/objects/<k>/…" (the objects section), "/placed/<k>/…" (the legend's
    // objects) and "/geometry/…" (the plan's boxes). Gives "<file>:<line>: Pursuer.walkSpeed: <what>",
    // the line being where the wrong value (or, if it is not written there, its object) is written.
    std::string Describe(std::string_view path, std::string_view what) const;
    // "<file>:<line>" of the object at path.
    std::string Where(std::string_view path) const;

private:
    struct Located {
        int line = 0;  // 0: not in the objects or the legend
        std::string field;
    };
    Located Locate(std::string_view path) const;

    std::string file_;
    std::string text_;
    std::size_t objectsOffset_;
    int objectsLine_;
    std::vector<int> placedLines_;
};

}  // namespace engine
