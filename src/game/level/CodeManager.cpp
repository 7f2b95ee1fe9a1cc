/*
 * Collects key presses in word and mirrors them in the input field, which the enter key compares
 * with code. A match closes the panel, opens the safe's lid and gives the player back the
 * controls, the objective panel and the level's items.
 */
#include "game/level/CodeManager.h"

#include "game/level/DoorsOpen.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/LevelObjects.h"
#include "game/level/LevelsManager.h"
#include "game/level/UIManager.h"
#include "platform/core/Debug.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/InputField.h"

HH_REGISTER_COMPONENT(CodeManager);

void CodeManager::Describe(engine::TypeInfo<CodeManager>& t) {
    t.field(HH_MEMBER(input))
        .field(HH_MEMBER(code))
        .method(HH_MEMBER(alphabetFunction))
        .method(HH_MEMBER(OnClickRemove))
        .method(HH_MEMBER(OnClickEnterBtn));
}

void CodeManager::Show(const std::string& text) {
    if (engine::InputField* display = Require(input)) display->SetText(text);
}

void CodeManager::alphabetFunction(std::string alphabet) {
    ++wordIndex;
    word += alphabet;
    Show(word);
}

// word is emptied along with the display because alphabetFunction appends to word and shows all of
// it; clearing the display alone would bring the old keys back.
void CodeManager::OnClickRemove() {
    word.clear();
    Show(word);
}

void CodeManager::OnClickEnterBtn() {
    const engine::InputField* display = Require(input);
    if (!display) return;
    if (display->text() != code) {
        Show("Wrong");
        return;
    }
    UIManager* ui = UIManager::instance.Get();
    GamePlayHandler* handler = GamePlayHandler::instance.Get();
    LevelsManager* props = LevelsManager::instance.Get();
    // All three are needed below, so they are checked before anything changes; if one is absent
    // the panel stays open.
    if (!ui || !handler || !props) {
        engine::Debug::LogError(
            "CodeManager: the keypad needs the scene's UIManager, GamePlayHandler and LevelsManager");
        return;
    }
    LevelObjects::SetActive(*ui, ui->CodePanel, false);
    // The lid is looked up on the safe's first child, so the order of children matters. A failed
    // lookup is logged, but the controls and items are still released.
    engine::GameObject* safe = props->CodeSafe.Get();
    DoorsOpen* lid = nullptr;
    if (safe && !safe->transform().children().empty())
        lid = safe->transform().children().front()->gameObject().GetComponent<DoorsOpen>();
    if (lid)
        lid->DoorOpen();
    else
        engine::Debug::LogError(
            "CodeManager: CodeSafe of LevelsManager needs a first child with DoorsOpen (the safe's door)");
    LevelObjects::SetActive(*handler, handler->ObjectivePanel, true);
    LevelObjects::SetActive(*handler, handler->PlayerControls, true);
    LevelObjects::EnableBoxCollider(*props, props->CodeSafe, false);
    handler->ActivePickables();
}
