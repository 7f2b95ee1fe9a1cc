/*
 * Covers the registry of clips that a scene fills from JSON: how slots are read, which registry is
 * in force, and how GameSounds plays through it. Scenes are loaded one after another within a
 * test, because the clips and the playing music outlast a scene while the registry in force
 * changes with it. Slots are passed to GameSounds as pointers to members, so the same call can
 * find a clip in one scene and nothing in the next.
 */
#include "game/audio/AudioClipsSource.h"
#include "game/audio/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/GameObject.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace game::testing {
namespace {

using engine::AudioSystem;

using AudioClipsSourceTest = AudioGameTest;

TEST_F(AudioClipsSourceTest, SlotsTakeSynthNamesAndAMissingFileLeavesItsSlotEmptyWithOneWarning) {
    constexpr const char* kScene = R"({ "objects": [ { "name": "Clips", "components": [ { "type": "AudioClipsSource",
        "MainMenuClip": "synth:music", "PlayButtonClick": "synth:click", "GenericButtonClip": "",
        "BatsSound": "sounds/nowhere.wav", "Trap1": null } ] } ] })";
    Load(kScene);
    const AudioClipsSource& clips = *AudioClipsSource::Instance;
    EXPECT_EQ(clips.MainMenuClip->Name(), "synth:music");
    EXPECT_EQ(clips.PlayButtonClick->Name(), "synth:click");
    EXPECT_EQ(clips.GenericButtonClip, nullptr);
    EXPECT_EQ(clips.Trap1, nullptr);
    EXPECT_EQ(clips.BatsSound, nullptr);

    Load(kScene, "Again");  // the registry of the next scene records itself and reuses the clips
    EXPECT_NE(&*AudioClipsSource::Instance, &clips);
    // The count spans both loads, so 1 means that the second scene did not warn about the same
    // missing file again.
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find("sounds/nowhere.wav") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioClipsSourceTest, AClipThatIsNoTextFailsTheLoadNamingTheField) {
    // Called directly instead of through Load, because the failed result and its error text are
    // what is tested. Null and an empty string are accepted for a slot, but a number is not.
    const engine::Result<> loaded = engine.LoadSceneFromText(
        "Broken",
        R"({ "objects": [ { "name": "Clips", "components": [ { "type": "AudioClipsSource", "DoorLocked": 3 } ] } ] })");
    EXPECT_FALSE(loaded);
    const std::string& error = loaded.error();
    EXPECT_NE(error.find("DoorLocked"), std::string::npos) << error;
    EXPECT_NE(error.find("a clip"), std::string::npos) << error;
}

TEST_F(AudioClipsSourceTest, ASecondLiveRegistryKeepsTheFirstInForce) {
    Load(R"({ "objects": [ { "name": "First", "components": [ { "type": "AudioClipsSource" } ] },
                           { "name": "Second", "components": [ { "type": "AudioClipsSource" } ] } ] })");
    EXPECT_EQ(AudioClipsSource::Instance->gameObject().name, "First");
    // The second registry's object is not destroyed: it is still found, and it has moved to the
    // persistent scene although the first stays in force.
    EXPECT_EQ(&engine::GameObject::Find(engine, "Second")->scene(), &engine.persistentScene());
}

TEST_F(AudioClipsSourceTest, GameSoundsPlaysTheRegistrysClipAndNothingWithoutARegistry) {
    Load(R"({ "objects": [ { "name": "Clips", "components": [ { "type": "AudioClipsSource",
        "GenericButtonClip": "synth:button", "MainMenuClip": "synth:music" } ] } ] })");
    GameSounds::PlayBackgroundMusic(engine, &AudioClipsSource::MainMenuClip);
    GameSounds::PlayEffect(engine, &AudioClipsSource::GenericButtonClip);
    EXPECT_EQ(Sound()._BGAudioSource->Clip()->Name(), "synth:music");
    // Two voices: the music and the button click.
    EXPECT_EQ(engine.Get<engine::AudioOutput>().Mixer().PlayingVoices(), 2);

    Load(R"({ "objects": [ { "name": "Bare" } ] })", "Bare");
    engine.Get<engine::AudioOutput>().Update(0.2);  // the click has ended
    GameSounds::PlayEffect(engine, &AudioClipsSource::GenericButtonClip);
    // The music plays on across the scene change, so it accounts for the one voice; an effect
    // played without a registry would make it two.
    EXPECT_EQ(engine.Get<engine::AudioOutput>().Mixer().PlayingVoices(), 1) << "only the music";
    EXPECT_TRUE(log.Contains("AudioClipsSource: the scene has no clip registry, so the sound is not played"));
}

}  // namespace
}  // namespace game::testing
