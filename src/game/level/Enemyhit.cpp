#include "game/level/Enemyhit.h"

#include "game/audio/FigureVoice.h"
#include "game/level/LevelObjects.h"
#include "game/level/UIManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(Enemyhit);

void Enemyhit::Describe(engine::TypeInfo<Enemyhit>& t) {
    t.field(HH_MEMBER(downcam)).field(HH_MEMBER(playercam)).field(HH_MEMBER(cube)).method(HH_MEMBER(failed));
}

void Enemyhit::Update() {
    // Runs each frame, so a box collider on cube that was switched off elsewhere is enabled again
    // at the next Update.
    engine::GameObject* volume = Require(cube);
    if (engine::BoxCollider* box = volume ? volume->GetComponent<engine::BoxCollider>() : nullptr)
        box->SetEnabled(true);
}

void Enemyhit::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // The hit is the level's outcome from this moment: an end point or another hazard met in the
    // 3 s before failed() is ignored. A level already won or lost takes no hit.
    if (UIManager* ui = UIManager::instance.Get(); ui && !ui->ClaimFailureDue("the enemy's hit")) return;
    if (engine::Transform* figure = transform().parent())
        if (FigureVoice* voice = figure->gameObject().GetComponent<FigureVoice>()) voice->Scream();
    LevelObjects::SetActive(*this, downcam, true);
    LevelObjects::SetActive(*this, playercam, false);
    engine::Debug::Log("CamDown");
    Invoke("failed", 3.0f);
}

void Enemyhit::failed() {
    if (UIManager* ui = UIManager::instance.Get())
        ui->LevelFailed();
    else
        engine::Debug::LogError("Enemyhit: no UIManager to fail the level");
}
