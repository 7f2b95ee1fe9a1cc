#pragma once
// The game's two audio channels, music (background) and effects (foreground), behind three
// switches: master, music and effects. Only the master switch is kept on the device. There is
// one per engine, made on first use by Singleton<SoundManager>::Instance(engine).
#include <memory>

#include "game/audio/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace engine {
template <class T>
class TypeInfo;
}

class SoundManager : public Singleton<SoundManager> {
public:
    void Awake() override;

    bool EnableSounds() const { return _soundEnabled; }
    void EnableSounds(bool value);
    bool MusicEnabled() const { return _musicEnabled; }
    void MusicEnabled(bool value);
    bool EffectsEnabled() const { return _effectEnabled; }
    void EffectsEnabled(bool value);
    // Whether an effect would be heard now: a sound manager is there and its master and effects
    // switches are both on. Sounds that play on sources of their own answer to it.
    static bool EffectsAudible(engine::Engine& engine);
    void EffectsVolume(float value);
    void MusicVolume(float value);
    const engine::AudioClipPtr& DefaultBGClip() const { return _defaultBGClip; }
    void DefaultBGClip(engine::AudioClipPtr clip) { _defaultBGClip = std::move(clip); }

    bool IsEffectsPlaying() const;
    void Play();
    void PlayBackgroundMusic(const engine::AudioClipPtr& _clip);
    void PlayEffect(const engine::AudioClipPtr& _clip);
    void PlayEffect(const engine::AudioClipPtr& _clip, bool status);
    void PlayVocal(const engine::AudioClipPtr& _clip);
    void StopEffect(const engine::AudioClipPtr& _clip);
    void Pause();
    void Resume();
    void PersistSetting();

    static void Describe(engine::TypeInfo<SoundManager>& t);

private:
    engine::AudioClipPtr _defaultBGClip;
    bool _soundEnabled = true;
    bool _effectEnabled = true;
    bool _musicEnabled = true;

public:
    // The level code stops the effects source directly, cutting every effect still sounding.
    std::unique_ptr<engine::AudioSource> _BGAudioSource;
    std::unique_ptr<engine::AudioSource> _FGAudioSource;

private:
    float _effectsVolume = 0.0f;
    float _musicVolume = 0.0f;
};
