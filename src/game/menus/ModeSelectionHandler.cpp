/*
 * Pulses two mode buttons and turns a click into a stored mode plus a scene load. Both mode clicks
 * go through ChooseMode, differing only in the index they pass, while the back click loads the
 * menu and leaves the stored mode alone.
 */
#include "game/menus/ModeSelectionHandler.h"

#include "game/audio/GameSounds.h"
#include "game/menus/MenuTweens.h"
#include "game/state/GameManagerScript.h"
#include "game/state/MenuServices.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(ModeSelectionHandler);

void ModeSelectionHandler::Describe(engine::TypeInfo<ModeSelectionHandler>& t) {
    t.field(HH_MEMBER(Mode1btn))
        .field(HH_MEMBER(Mode2btn))
        .method(HH_MEMBER(onClickMode1Btn))
        .method(HH_MEMBER(onClickMode2Btn))
        .method(HH_MEMBER(OnClickBackBtn));
}

void ModeSelectionHandler::Awake() {
    instance = this;
}

void ModeSelectionHandler::Start() {
    MenuTweens::Pulse(*this, Mode1btn, 0.9f, 0.7f);
    MenuTweens::Pulse(*this, Mode2btn, 0.9f, 0.7f);
}

void ModeSelectionHandler::onClickMode1Btn() {
    ChooseMode(0);
}

void ModeSelectionHandler::onClickMode2Btn() {
    ChooseMode(1);
}

void ModeSelectionHandler::ChooseMode(int mode) {
    // Stored before the load is asked for, because the manager outlives this scene and builds the
    // level's environment name from CurrentMode. Without a manager the error is logged and the
    // loading scene still opens.
    if (GameManagerScript* game = MenuServices::Game()) game->CurrentMode = mode;
    engine().LoadScene("Loading");
    GameSounds::PlayEffect(engine(), &AudioClipsSource::PlayButtonClick);
}

void ModeSelectionHandler::OnClickBackBtn() {
    engine().LoadScene("MainMenu");
    GameSounds::PlayEffect(engine(), &AudioClipsSource::GenericButtonClip);
}
