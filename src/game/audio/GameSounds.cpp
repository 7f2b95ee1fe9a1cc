/*
 * Looks up a clip in the scene's registry at the moment of playing and hands it to the engine's
 * sound manager, as an effect or as background music.
 */
#include "game/audio/GameSounds.h"

#include "game/audio/Captions.h"
#include "game/audio/SoundManager.h"
#include "platform/core/Debug.h"

namespace {

engine::AudioClipPtr ClipIn(GameSounds::Slot slot) {
    if (AudioClipsSource* registry = AudioClipsSource::Instance.Get()) return registry->*slot;
    engine::Debug::LogError("AudioClipsSource: the scene has no clip registry, so the sound is not played");
    return nullptr;
}

}  // namespace

void GameSounds::PlayEffect(engine::Engine& engine, Slot slot) {
    // Without a registry the clip is null, which the manager ignores, so the caption below still
    // appears.
    if (SoundManager* sound = Singleton<SoundManager>::Instance(engine)) sound->PlayEffect(ClipIn(slot));
    // Shown whatever the sound switches say: a player who plays muted still sees what sounded.
    Captions::ShowFor(slot);
}

void GameSounds::PlayBackgroundMusic(engine::Engine& engine, Slot slot) {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(engine)) sound->PlayBackgroundMusic(ClipIn(slot));
}
