#pragma once
// A one-line text input (the keypad's display). Code sets the text with SetText; the player's
// typing arrives through Type and Backspace. Both keep to the character limit and run
// onValueChanged after a change; listeners read text(). What the field shows (its text, or its
// placeholder while empty) is drawn by the Text on its object, which the field keeps up to date.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

template <class T>
class TypeInfo;

class InputField : public Component {
public:
    std::string placeholder;  // shown while the text is empty
    int characterLimit = 0;   // characters, not bytes; 0: no limit
    bool interactable = true;
    Event onValueChanged;
    Event onEndEdit;

    const std::string& text() const { return text_; }
    const std::string& displayText() const { return text_.empty() ? placeholder : text_; }
    void SetText(std::string_view value);

    // Player input: only while active, enabled and interactable; false when ignored or nothing changed.
    bool Type(std::string_view characters);
    bool Backspace();
    // The player is done (enter, focus lost).
    void EndEdit();

    // A scene text beyond the character limit is cut, with a warning; a field without a Text to
    // show it on is warned about.
    void Awake() override;

    static void Describe(TypeInfo<InputField>& t);

private:
    bool Change(std::string_view value);
    void Show() const;
    bool editable() const { return interactable && isActiveAndEnabled(); }

    std::string text_;
};

}  // namespace engine
