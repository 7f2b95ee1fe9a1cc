#pragma once
// A text label. `text` may carry the rich-text subset of RichText.h; `fontSize` and `color` are
// the style outside any tag. The parsed form is worked out when asked for, after a change.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/RichText.h"

namespace engine {

template <class T>
class TypeInfo;

// Where the text sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 24.0f;  // reference pixels
    Color color;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // A dark halo round the glyphs, for words laid over the moving picture of a cut-scene; none
    // while its alpha is 0.
    Color shadow{0.0f, 0.0f, 0.0f, 0.0f};

    // The text with its markup taken out.
    const std::string& plainText() const;
    const std::vector<TextRun>& runs() const;

    static void Describe(TypeInfo<Text>& t);

private:
    const RichText& Parsed() const;
    mutable RichText parsed_;
};

}  // namespace engine
