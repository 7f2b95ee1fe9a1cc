/*
 * Keeps an edited UTF-8 string within its character limit, copies it to the Text on the same
 * object and tells listeners of changes. SetText and Type both go through Change, which cuts,
 * compares, stores, shows and then notifies; Backspace shortens the text itself and ends with the
 * same two steps. Awake cuts and shows the initial text without running onValueChanged.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Text.h"

namespace engine {

HH_REGISTER_COMPONENT(InputField);

namespace {

bool ContinuationByte(char c) {
    // Bytes after the first of a UTF-8 character have the form 10xxxxxx, so the top two bits are
    // enough to tell.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// The longest prefix of at most `limit` UTF-8 characters (all of it when limit <= 0).
std::string_view Within(std::string_view value, int limit) {
    if (limit <= 0) return value;
    int characters = 0;
    // Cuts in front of the first byte of the character that exceeds the limit, so no character is
    // split: "aåb" with limit 2 stops at index 3 and keeps "aå".
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!ContinuationByte(value[i]) && ++characters > limit) return value.substr(0, i);
    return value;
}

}  // namespace

void InputField::Describe(TypeInfo<InputField>& t) {
    t.field(HH_MEMBER(text_))
        .field(HH_MEMBER(placeholder))
        .field(HH_MEMBER(characterLimit))
        .field(HH_MEMBER(interactable))
        .field(HH_MEMBER(onValueChanged))
        .field(HH_MEMBER(onEndEdit));
}

bool InputField::Change(std::string_view value) {
    value = Within(value, characterLimit);
    // Compared after the cut, so typing into a full field counts as no change and runs no
    // listener.
    if (value == text_) return false;
    text_.assign(value);
    Show();
    onValueChanged.Invoke();
    return true;
}

void InputField::Show() const {
    if (Text* shown = gameObject().GetComponent<Text>()) shown->text = displayText();
}

void InputField::SetText(std::string_view value) {
    Change(value);
}

bool InputField::Type(std::string_view characters) {
    if (!editable()) return false;
    // Built in a copy, because Change compares the result with the old text_.
    std::string typed = text_;
    typed += characters;
    return Change(typed);
}

bool InputField::Backspace() {
    if (!editable() || text_.empty()) return false;
    // Moves back to the first byte of the last character: "aå" has 3 bytes, so end goes from 2 to
    // 1 and "a" remains.
    std::size_t end = text_.size() - 1;
    while (end > 0 && ContinuationByte(text_[end])) --end;
    text_.resize(end);
    Show();
    onValueChanged.Invoke();
    return true;
}

void InputField::EndEdit() {
    onEndEdit.Invoke();
}

void InputField::Awake() {
    if (!gameObject().GetComponent<Text>())
        Debug::LogWarning("InputField on '" + gameObject().Path() + "': no Text on the object to show what is typed");
    const std::string_view kept = Within(text_, characterLimit);
    if (kept.size() != text_.size()) {
        Debug::LogWarning("InputField on '" + gameObject().Path() + "': text '" + text_ +
                          "' is longer than its characterLimit " + std::to_string(characterLimit) + "; cut to '" +
                          std::string(kept) + "'");
        // kept is a view into text_, so the warning has to be built before this shortens it.
        text_.resize(kept.size());
    }
    Show();
}

}  // namespace engine
