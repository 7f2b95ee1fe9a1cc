#include "game/audio/AudioClipsSource.h"

#include "platform/core/ObjectQueries.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(AudioClipsSource);

void AudioClipsSource::Describe(engine::TypeInfo<AudioClipsSource>& t) {
    using C = AudioClipsSource;
    t.field("MainMenuClip", &C::MainMenuClip)
        .field("PlayButtonClick", &C::PlayButtonClick)
        .field("GenericButtonClip", &C::GenericButtonClip)
        .field("EndPoint", &C::EndPoint)
        .field("LevelFailedClip", &C::LevelFailedClip)
        .field("LevelSuccessClip", &C::LevelSuccessClip)
        .field("PickBtnClip", &C::PickBtnClip)
        .field("DoorOpen", &C::DoorOpen)
        .field("DoorLocked", &C::DoorLocked)
        .field("Trap1", &C::Trap1)
        .field("Trap2", &C::Trap2)
        .field("Trap3", &C::Trap3)
        .field("PlayerScream", &C::PlayerScream)
        .field("MaleScream", &C::MaleScream)
        .field("NanniAttack", &C::NanniAttack)
        .field("Mode2Trap1", &C::Mode2Trap1)
        .field("Mode2Trap2", &C::Mode2Trap2)
        .field("Mode2Trap3", &C::Mode2Trap3)
        .field("Mode2Trap4", &C::Mode2Trap4)
        .field("Mode2Trap5", &C::Mode2Trap5)
        .field("BatsSound", &C::BatsSound);
}

void AudioClipsSource::Awake() {
    if (!Instance)
        Instance = this;
    else
        engine::DontDestroyOnLoad(gameObject());
}
