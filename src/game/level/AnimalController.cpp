/*
 * Runs an attack when a collider tagged "Player" enters the trigger, and ends the level through
 * UIManager. Start looks up the Animator that Animate later drives. The outcome is claimed before
 * anything in the scene changes, so an entry that comes too late leaves the player, cameras and
 * sound as they were.
 */
#include "game/level/AnimalController.h"

#include "game/audio/GameSounds.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/LevelObjects.h"
#include "game/level/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(AnimalController);

void AnimalController::Describe(engine::TypeInfo<AnimalController>& t) {
    t.field(HH_MEMBER(Cam));
}

void AnimalController::Start() {
    anim = gameObject().GetComponent<engine::Animator>();
}

void AnimalController::Animate(bool attack) {
    engine::Animator* animator = anim.Get();
    if (!animator) {
        engine::Debug::LogError("AnimalController on '" + gameObject().Path() + "': the object has no Animator");
        return;
    }
    // Both flags are written together as opposites, so one call cannot leave Attack and Idle both
    // set.
    animator->SetBool("Attack", attack);
    animator->SetBool("Idle", !attack);
}

void AnimalController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) {
        Animate(false);
        return;
    }
    GamePlayHandler* handler = GamePlayHandler::instance.Get();
    UIManager* ui = UIManager::instance.Get();
    // Checked ahead of the claim, so a scene lacking either object does not use up the level's
    // outcome.
    if (!handler || !ui) {
        engine::Debug::LogError("AnimalController: the scene needs its GamePlayHandler and UIManager");
        return;
    }
    if (!ui->ClaimOutcome("the animal")) return;  // a level already won or lost: no attack
    LevelObjects::SetActive(*handler, handler->Player, false);
    LevelObjects::SetActive(*handler, handler->PlayerControls, false);
    if (engine::Camera* view = Require(Cam)) view->SetEnabled(true);
    GameSounds::PlayEffect(engine(), &AudioClipsSource::PlayerScream);
    Animate(true);
    ui->Invoke("ActiveBloodImg", 0.5f);
    ui->OnLevelFailed.Invoke();
}
