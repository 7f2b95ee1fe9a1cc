#pragma once
// The rich-text subset of text widgets, parsed into styled runs of plain text:
//   <b>…</b>  <size=N>…</size>  <color=#rrggbb>…</color>  <color=#rrggbbaa>…</color>  <color=name>…</color>
// Tags nest freely; a closing tag ends the innermost open tag of its kind, and tags still open at
// the end run to the end. Anything else in angle brackets (an unknown or malformed tag, a closing
// tag with nothing open, a '<' without '>') stays in the text as written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace engine {

struct TextRun {
    std::size_t begin = 0;  // into the plain text, in bytes
    std::size_t length = 0;
    float size = 0.0f;
    bool bold = false;
    Color color;
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Sizes (tags and the base size) are kept within 0..kMaxSize reference pixels; a larger one
    // reads as kMaxSize, a base size that is not a number as 0 (nothing drawn).
    static constexpr float kMaxSize = 400.0f;

    // Parses again only when the markup or the base style changed; buffers are reused.
    void Update(std::string_view markup, float baseSize, Color baseColor);

    const std::string& plain() const { return plain_; }
    const std::vector<TextRun>& runs() const { return runs_; }

private:
    struct OpenTag {
        enum class Kind { Bold, Size, Color } kind;
        float size = 0.0f;
        Color color;
    };

    void Parse();
    // Applies a recognised tag (the text between '<' and '>'); false when it is plain text.
    bool Apply(std::string_view tag);
    bool Close(OpenTag::Kind kind);
    void Append(char c);
    TextRun CurrentStyle() const;

    std::string source_;
    float baseSizeGiven_ = 0.0f;
    float baseSize_ = 0.0f;
    Color baseColor_;
    bool parsed_ = false;
    std::string plain_;
    std::vector<TextRun> runs_;
    std::vector<OpenTag> open_;
};

}  // namespace engine
