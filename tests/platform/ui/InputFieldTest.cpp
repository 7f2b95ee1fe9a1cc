/*
 * Checks the text of an input field as it is set by code, typed by the player or loaded from a
 * scene. The fixture's field holds at most three letters, and its listeners record the text after
 * each change and count the ends of editing. Comparing that record at the end of a test shows both
 * which calls changed something and which were silent.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

class InputFieldTest : public EngineTest {
protected:
    InputFieldTest() {
        Load(R"({ "objects": [ { "name": "Display", "components": [
            { "type": "InputField", "placeholder": "Code", "characterLimit": 3 } ] } ] })");
        field = GameObject::Find(engine, "Display")->GetComponent<InputField>();
        // The listener reads the field itself, so the new text must be stored before the event is
        // raised.
        field->onValueChanged.AddListener([this] { changes.push_back(field->text()); });
        field->onEndEdit.AddListener([this] { ++ends; });
    }
    InputField* field = nullptr;
    std::vector<std::string> changes;
    int ends = 0;
};

TEST_F(InputFieldTest, TextKeepsToTheCharacterLimitAndReportsEachChange) {
    EXPECT_EQ(field->displayText(), "Code");
    field->SetText("12");
    field->SetText("12");
    field->SetText("12345");
    field->SetText("Wrong");
    field->SetText("");
    // Four entries for five calls: setting "12" again reports nothing. "12345" and "Wrong" are cut
    // before they are reported, and the empty text brings the placeholder back.
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "123", "Wro", ""}));
    EXPECT_EQ(field->displayText(), "Code");

    field->SetText("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F");  // four two-byte letters
    EXPECT_EQ(field->text(), "\xC3\xA4\xC3\xB6\xC3\xBC") << "the limit counts letters, not bytes";
    // Removes both bytes of the last letter; taking one would leave broken UTF-8.
    EXPECT_TRUE(field->Backspace());
    EXPECT_EQ(field->text(), "\xC3\xA4\xC3\xB6");
}

TEST_F(InputFieldTest, PlayerInputNeedsAnInteractableActiveField) {
    EXPECT_TRUE(field->Type("1"));
    EXPECT_TRUE(field->Type("23"));
    EXPECT_FALSE(field->Type("4")) << "full";
    field->interactable = false;
    EXPECT_FALSE(field->Backspace());
    field->interactable = true;
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->Type("x"));
    field->gameObject().SetActive(true);
    EXPECT_TRUE(field->Backspace());
    EXPECT_EQ(field->text(), "12");
    field->EndEdit();
    EXPECT_EQ(ends, 1);
    // Typing "23" is one change, not two. The calls that returned false left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "123", "12"}));
}

TEST_F(InputFieldTest, ASceneTextPastTheLimitIsCutWithAWarning) {
    Load(R"({ "objects": [ { "name": "Pad", "children": [ { "name": "Display", "components": [
        { "type": "InputField", "text": "12345", "characterLimit": 3 } ] } ] } ] })",
         "Cut");
    EXPECT_EQ(GameObject::Find(engine, "Display")->GetComponent<InputField>()->text(), "123");
    // The warning names the object's path, the original text and what was kept, so the scene can
    // be corrected from the log.
    EXPECT_EQ(log.Count("InputField on 'Pad/Display': text '12345' is longer than its characterLimit 3; cut to '123'"),
              1);
}

}  // namespace
}  // namespace engine::testing
