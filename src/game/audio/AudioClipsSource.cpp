/*
 * Exposes the clip slots to the reflection system under their member names and records a registry
 * in Instance for GameSounds to read from.
 */
#include "game/audio/AudioClipsSource.h"

#include "platform/core/ObjectQueries.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(AudioClipsSource);

void AudioClipsSource::Describe(engine::TypeInfo<AudioClipsSource>& t) {
    // The names listed here are the members' own, so renaming a slot in the class also renames it
    // for whatever reads the description.
    t.field(HH_MEMBER(MainMenuClip))
        .field(HH_MEMBER(PlayButtonClick))
        .field(HH_MEMBER(GenericButtonClip))
        .field(HH_MEMBER(EndPoint))
        .field(HH_MEMBER(LevelFailedClip))
        .field(HH_MEMBER(LevelSuccessClip))
        .field(HH_MEMBER(PickBtnClip))
        .field(HH_MEMBER(DoorOpen))
        .field(HH_MEMBER(DoorLocked))
        .field(HH_MEMBER(Trap1))
        .field(HH_MEMBER(Trap2))
        .field(HH_MEMBER(Trap3))
        .field(HH_MEMBER(PlayerScream))
        .field(HH_MEMBER(MaleScream))
        .field(HH_MEMBER(NanniAttack))
        .field(HH_MEMBER(Mode2Trap1))
        .field(HH_MEMBER(Mode2Trap2))
        .field(HH_MEMBER(Mode2Trap3))
        .field(HH_MEMBER(Mode2Trap4))
        .field(HH_MEMBER(Mode2Trap5))
        .field(HH_MEMBER(BatsSound));
}

void AudioClipsSource::Awake() {
    // While Instance is set, a registry that wakes later does not take its place.
    if (!Instance)
        Instance = this;
    else
        engine::DontDestroyOnLoad(gameObject());
}
