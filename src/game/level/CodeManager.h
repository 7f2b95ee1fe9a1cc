#pragma once
// The keypad at the safe: keys build up a code in the display, the clear key empties it, the
// enter key checks it and, when it is right, opens the safe and releases the level's items.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class InputField;
template <class T>
class TypeInfo;
}  // namespace engine

class CodeManager : public engine::Component {
public:
    engine::Ref<engine::InputField> input;
    // The three digits that open the safe; the level shows the player the clue.
    std::string code = "000";

    void alphabetFunction(std::string alphabet);
    void OnClickRemove();
    void OnClickEnterBtn();

    static void Describe(engine::TypeInfo<CodeManager>& t);

private:
    void Show(const std::string& text);

    std::string word;
    int wordIndex = 0;
    std::string alpha;
};
