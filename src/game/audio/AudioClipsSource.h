#pragma once
// The scene's clips, one slot per sound the game plays, filled in the scene file. Callers take
// a clip from the registry recorded in Instance and hand it to the sound manager. Each scene
// that plays sounds holds its own registry; the clips themselves are loaded once per process.
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class AudioClipsSource : public engine::Component {
public:
    static inline engine::Ref<AudioClipsSource> Instance;

    engine::AudioClipPtr MainMenuClip;
    engine::AudioClipPtr PlayButtonClick;
    engine::AudioClipPtr GenericButtonClip;
    engine::AudioClipPtr EndPoint;
    engine::AudioClipPtr LevelFailedClip;
    engine::AudioClipPtr LevelSuccessClip;
    engine::AudioClipPtr PickBtnClip;
    engine::AudioClipPtr DoorOpen;
    engine::AudioClipPtr DoorLocked;
    engine::AudioClipPtr Trap1;
    engine::AudioClipPtr Trap2;
    engine::AudioClipPtr Trap3;
    engine::AudioClipPtr PlayerScream;
    engine::AudioClipPtr MaleScream;
    engine::AudioClipPtr NanniAttack;
    engine::AudioClipPtr Mode2Trap1;
    engine::AudioClipPtr Mode2Trap2;
    engine::AudioClipPtr Mode2Trap3;
    engine::AudioClipPtr Mode2Trap4;
    engine::AudioClipPtr Mode2Trap5;
    engine::AudioClipPtr BatsSound;

    void Awake() override;

    static void Describe(engine::TypeInfo<AudioClipsSource>& t);
};
