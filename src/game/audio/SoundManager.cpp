/*
 * Runs two mixer sources, one for music and one for effects, under a master switch and a switch
 * for each channel. Awake creates the sources and reads the stored master setting, so it has to
 * run before a setter or play call touches them. The setters record their flag and then pass it to
 * the source through Switch, while PersistSetting writes the master flag back to the preferences.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(SoundManager);

namespace {

constexpr std::string_view kSoundsSettingsKey = "sounds_settings_key";

// These are the two words Awake reads back, so a change here must be matched there.
std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Lengths must agree too: "true" matches "True", but "True " with a trailing space does not.
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// A source switched back on picks its looping clip up again (the music, a looped effect), so the
// switch then shows what it says; but only when the source's own switch and the master switch both
// allow it to sound: the master switch coming back must not revive music whose toggle reads off.
// One-shots that were cut stay cut.
void Switch(engine::AudioSource& source, bool on, bool allowedToSound) {
    source.SetEnabled(on);
    if (on && allowedToSound && source.Loop() && source.Clip() && !source.IsPlaying()) source.Play();
}

}  // namespace

void SoundManager::Describe(engine::TypeInfo<SoundManager>& t) {
    t.method(HH_MEMBER(Play)).method(HH_MEMBER(Pause)).method(HH_MEMBER(Resume)).method(HH_MEMBER(PersistSetting));
}

void SoundManager::Awake() {
    _FGAudioSource = engine().Get<engine::AudioOutput>().Mixer().CreateSource();
    _BGAudioSource = engine().Get<engine::AudioOutput>().Mixer().CreateSource();
    // The current flag is passed as the fallback, in the same wording as a stored value, so both
    // take the same path below.
    const std::string stored =
        engine().Get<engine::PlayerPrefs>().GetString(kSoundsSettingsKey, BoolText(_soundEnabled));
    if (SameLetters(stored, "True")) {
        _soundEnabled = true;
    } else if (SameLetters(stored, "False")) {
        _soundEnabled = false;
    } else {
        // This game only ever stores the two words; anything else came from outside it.
        engine::Debug::LogWarning("Preferences: \"" + std::string(kSoundsSettingsKey) + "\" holds \"" + stored +
                                  "\", not True or False; sound stays " + std::string(BoolText(_soundEnabled)));
    }
    _BGAudioSource->SetVolume(0.1f);
}

void SoundManager::EnableSounds(bool value) {
    _soundEnabled = value;
    Switch(*_BGAudioSource, value, _musicEnabled);
    Switch(*_FGAudioSource, value, _effectEnabled);
}

void SoundManager::MusicEnabled(bool value) {
    _musicEnabled = value;
    Switch(*_BGAudioSource, value, _soundEnabled);
}

void SoundManager::EffectsEnabled(bool value) {
    _effectEnabled = value;
    Switch(*_FGAudioSource, value, _soundEnabled);
}

bool SoundManager::EffectsAudible(engine::Engine& engine) {
    // Asking can itself create the manager, since Instance makes one when no scene provides it.
    // After shutdown it returns null, which counts as not audible.
    const SoundManager* sound = Instance(engine);
    return sound && sound->EnableSounds() && sound->EffectsEnabled();
}

void SoundManager::EffectsVolume(float value) {
    // Written so that NaN, which fails the comparison, becomes 0 just as negatives do. The field
    // keeps values above 1 while the source is capped: 1.5 is stored as 1.5 and played at 1.
    _effectsVolume = value > 0.0f ? value : 0.0f;
    _FGAudioSource->SetVolume(std::min(_effectsVolume, 1.0f));
}

void SoundManager::MusicVolume(float value) {
    _musicVolume = value > 0.0f ? value : 0.0f;
    _BGAudioSource->SetVolume(std::min(_musicVolume, 1.0f));
}

bool SoundManager::IsEffectsPlaying() const {
    return _FGAudioSource->IsPlaying();
}

void SoundManager::Play() {
    if (!_defaultBGClip)
        engine::Debug::LogWarning("Default Audio Clip is required for SoundManager ");
    else
        PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::PlayBackgroundMusic(const engine::AudioClipPtr& _clip) {
    // A request made while the master switch is off is dropped, not queued: switching sound back
    // on resumes the clip the source already had.
    if (!_soundEnabled || !_clip) return;
    _BGAudioSource->SetClip(_clip);
    _BGAudioSource->SetLoop(true);
    _BGAudioSource->Play();
}

void SoundManager::PlayEffect(const engine::AudioClipPtr& _clip) {
    if (_soundEnabled && _clip) _FGAudioSource->PlayOneShot(_clip);
}

// `status` is the loop flag. A looping clip started here is one that Switch can pick up again when
// effects come back on.
void SoundManager::PlayEffect(const engine::AudioClipPtr& _clip, bool status) {
    _FGAudioSource->SetClip(_clip);
    _FGAudioSource->SetLoop(status);
    _FGAudioSource->Play();
}

void SoundManager::PlayVocal(const engine::AudioClipPtr& _clip) {
    if (!_soundEnabled || !_clip) return;
    // A vocal takes over the effects channel, so what was playing there is stopped first.
    _FGAudioSource->Stop();
    _FGAudioSource->SetClip(_clip);
    _FGAudioSource->Play();
}

// The clip passed in is not consulted; the whole effects channel stops.
void SoundManager::StopEffect(const engine::AudioClipPtr&) {
    _FGAudioSource->Stop();
}

// Pausing turns the master switch itself off, so PersistSetting called before Resume stores
// "False".
void SoundManager::Pause() {
    EnableSounds(false);
}

void SoundManager::Resume() {
    EnableSounds(true);
}

void SoundManager::PersistSetting() {
    engine().Get<engine::PlayerPrefs>().SetString(kSoundsSettingsKey, BoolText(_soundEnabled));
    engine().Get<engine::PlayerPrefs>().Save();
}
