/*
 * Registers a label's fields and the names of its alignments, and gives out its text as parsed by
 * RichText. Both getters go through Parsed, which passes the current fields to the parser first,
 * so code may assign text, fontSize or color directly without announcing it.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {

template <>
struct EnumNamesFor<TextAlignment> {
    static constexpr NameTable<TextAlignment, 9> names{{{TextAlignment::UpperLeft, "upperLeft"},
                                                        {TextAlignment::UpperCenter, "upperCenter"},
                                                        {TextAlignment::UpperRight, "upperRight"},
                                                        {TextAlignment::MiddleLeft, "middleLeft"},
                                                        {TextAlignment::MiddleCenter, "middleCenter"},
                                                        {TextAlignment::MiddleRight, "middleRight"},
                                                        {TextAlignment::LowerLeft, "lowerLeft"},
                                                        {TextAlignment::LowerCenter, "lowerCenter"},
                                                        {TextAlignment::LowerRight, "lowerRight"}}};
};

HH_REGISTER_COMPONENT(Text);

void Text::Describe(TypeInfo<Text>& t) {
    t.field(HH_MEMBER(text))
        .field(HH_MEMBER(fontSize))
        .field(HH_MEMBER(color))
        .field(HH_MEMBER(alignment))
        .field(HH_MEMBER(shadow));
}

const RichText& Text::Parsed() const {
    // Returns early when these three are unchanged; alignment and shadow take no part in parsing.
    // The call may rewrite parsed_, which is why that member is mutable.
    parsed_.Update(text, fontSize, color);
    return parsed_;
}

const std::string& Text::plainText() const {
    // The reference points into parsed_, whose buffers are refilled by the next parse, so its
    // contents change once a getter is called after an edit.
    return Parsed().plain();
}
const std::vector<TextRun>& Text::runs() const {
    // Offsets in the runs index plainText(), so read both without changing the label in between.
    return Parsed().runs();
}

}  // namespace engine
