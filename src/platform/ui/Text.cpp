#include "platform/ui/Text.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(Text);

void Text::Describe(TypeInfo<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment);
}

const RichText& Text::Parsed() const {
    parsed_.Update(text, fontSize, color);
    return parsed_;
}

const std::string& Text::plainText() const { return Parsed().plain(); }
const std::vector<TextRun>& Text::runs() const { return Parsed().runs(); }

}  // namespace engine
