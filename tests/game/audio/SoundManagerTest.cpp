/*
 * Checks SoundManager through its two sources, _BGAudioSource for music and _FGAudioSource for
 * effects, and through the number of voices the mixer is playing. The tests cover three switches,
 * a master one and one for each source, and how they decide whether a play request is accepted and
 * whether a loop resumes. Others cover volume limits, the default clip and the stored setting.
 * Tests that need a stored setting write it to the preferences before they first ask for the
 * manager, so that it starts from that value.
 */
#include <utility>
#include <vector>

#include "game/audio/SoundManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/ObjectQueries.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace game::testing {
namespace {

using engine::AudioSystem;
using engine::PlayerPrefs;

class SoundManagerTest : public AudioGameTest {
protected:
    // The scene places no SoundManager of its own. The clips below are members, so they are ready
    // before this body runs.
    SoundManagerTest() { Load(R"({ "objects": [ { "name": "Menu" } ] })", "Menu"); }

    // Long enough to still sound when the test looks.
    const engine::AudioClipPtr music = AudioSystem::Clip(HH_SOURCE_ASSETS, "synth:door");
    const engine::AudioClipPtr effect = AudioSystem::Clip(HH_SOURCE_ASSETS, "synth:bats");
};

TEST_F(SoundManagerTest, ANewInstallPlaysLoopedMusicAtOneTenthAndStoresNothing) {
    SoundManager& sound = Sound();
    EXPECT_TRUE(sound.EnableSounds());
    sound.PlayBackgroundMusic(music);
    EXPECT_TRUE(sound._BGAudioSource->IsPlaying());
    EXPECT_EQ(sound._BGAudioSource->Clip(), music);
    EXPECT_TRUE(sound._BGAudioSource->Loop());
    EXPECT_FLOAT_EQ(sound._BGAudioSource->Volume(), 0.1f);
    // Reading the switch and playing music must not write the default back: a missing key already
    // means that sound is on.
    EXPECT_FALSE(prefs().HasKey("sounds_settings_key"));
}

TEST_F(SoundManagerTest, AStoredFalseGatesThePlayRequestsButNotTheLoopedEffect) {
    prefs().SetString("sounds_settings_key", "fALSE");  // any letter case
    SoundManager& sound = Sound();
    EXPECT_FALSE(sound.EnableSounds());
    // A stored false leaves both sources enabled, so the silence below comes from the play
    // requests being refused. Pause, by contrast, disables the sources themselves.
    EXPECT_TRUE(sound._BGAudioSource->Enabled());
    EXPECT_TRUE(sound._FGAudioSource->Enabled());

    sound.PlayBackgroundMusic(music);
    sound.PlayEffect(effect);
    sound.PlayVocal(effect);
    EXPECT_EQ(engine.Get<engine::AudioOutput>().Mixer().PlayingVoices(), 0);

    // The looped form goes past the gate that refused the three requests above, and it takes over
    // the source's clip.
    sound.PlayEffect(effect, true);
    EXPECT_TRUE(sound.IsEffectsPlaying());
    EXPECT_EQ(sound._FGAudioSource->Clip(), effect);
    EXPECT_TRUE(sound._FGAudioSource->Loop());
}

TEST_F(SoundManagerTest, EffectsLayerWithoutTakingTheSourceAndAnEmptyClipDoesNothing) {
    SoundManager& sound = Sound();
    sound.PlayEffect(effect);
    sound.PlayEffect(effect);
    sound.PlayEffect(nullptr);
    sound.PlayBackgroundMusic(nullptr);
    // The same effect played twice gives two voices, and the null clips add none. One-shots are
    // layered without being assigned to the source, which is why its clip is still null.
    EXPECT_EQ(engine.Get<engine::AudioOutput>().Mixer().PlayingVoices(), 2);
    EXPECT_EQ(sound._FGAudioSource->Clip(), nullptr);

    // A null clip still stops the effects: both one-shots fall silent.
    sound.StopEffect(nullptr);
    EXPECT_FALSE(sound.IsEffectsPlaying());
}

TEST_F(SoundManagerTest, EachToggleSilencesOnlyItsOwnSource) {
    SoundManager& sound = Sound();
    sound.PlayBackgroundMusic(music);
    sound.PlayEffect(effect);

    sound.MusicEnabled(false);
    EXPECT_FALSE(sound.MusicEnabled());
    EXPECT_FALSE(sound._BGAudioSource->IsPlaying());
    EXPECT_TRUE(sound.IsEffectsPlaying());
    sound.PlayEffect(effect);
    // Traced: music and one effect make two voices, switching the music off leaves one, and the
    // second effect brings the count back to two.
    EXPECT_EQ(engine.Get<engine::AudioOutput>().Mixer().PlayingVoices(), 2) << "clicks still play with the music off";

    sound.MusicEnabled(true);
    sound.PlayBackgroundMusic(music);
    sound.EffectsEnabled(false);
    EXPECT_FALSE(sound.EffectsEnabled());
    EXPECT_FALSE(sound.IsEffectsPlaying());
    sound.PlayEffect(effect);
    EXPECT_FALSE(sound.IsEffectsPlaying());
    EXPECT_TRUE(sound._BGAudioSource->IsPlaying()) << "the music continues";
}

TEST_F(SoundManagerTest, SwitchingBackOnResumesTheLoopingClipsButNotCutOneShots) {
    SoundManager& sound = Sound();
    sound.PlayBackgroundMusic(music);
    sound.PlayEffect(effect);
    sound.MusicEnabled(false);
    sound.EffectsEnabled(false);
    sound.MusicEnabled(true);
    sound.EffectsEnabled(true);
    EXPECT_TRUE(sound._BGAudioSource->IsPlaying()) << "the music says on, so it sounds";
    // A one-shot cut off by its switch is lost, whereas the looping music above picks up again
    // without a new play request.
    EXPECT_FALSE(sound.IsEffectsPlaying());

    sound.PlayEffect(effect, true);
    // Pause and Resume act on the master switch and leave the two sources' own switches as they
    // were, here both on.
    sound.Pause();
    sound.Resume();
    EXPECT_TRUE(sound.IsEffectsPlaying()) << "a looped effect comes back with the master switch";
    EXPECT_TRUE(sound._BGAudioSource->IsPlaying());
}

// A loop comes back only when the source's own switch and the master switch both allow it.
TEST_F(SoundManagerTest, ALoopComesBackOnlyWhenItsOwnSwitchAndTheMasterSwitchAllowIt) {
    using Step = void (SoundManager::*)(bool);
    // One run: the switch calls in order, then whether each loop should be sounding at the end.
    struct Case {
        const char* name;
        std::vector<std::pair<Step, bool>> steps;
        bool musicSounds;
        bool loopedEffectSounds;
    };
    // Each of these names is both a getter and a setter taking a bool. Initialising a Step picks
    // the setter.
    const Step masterSwitch = &SoundManager::EnableSounds;
    const Step musicSwitch = &SoundManager::MusicEnabled;
    const Step effectsSwitch = &SoundManager::EffectsEnabled;
    // For example, with the master switch off, turning the music off and on again leaves it
    // silent; only when the master switch returns do both loops sound. The reverse holds too: in
    // the first case the master switch comes back, but both own switches are still off, so nothing
    // plays.
    const Case cases[] = {
        {"music and effects off, then pause and resume",
         {{musicSwitch, false}, {effectsSwitch, false}, {masterSwitch, false}, {masterSwitch, true}},
         false,
         false},
        {"music back on while the master switch is off",
         {{masterSwitch, false}, {musicSwitch, false}, {musicSwitch, true}},
         false,
         false},
        {"effects back on while the master switch is off",
         {{masterSwitch, false}, {effectsSwitch, false}, {effectsSwitch, true}},
         false,
         false},
        {"then the master switch back on",
         {{masterSwitch, false}, {musicSwitch, false}, {musicSwitch, true}, {masterSwitch, true}},
         true,
         true},
        {"music off across a pause, then back on",
         {{musicSwitch, false}, {masterSwitch, false}, {masterSwitch, true}, {musicSwitch, true}},
         true,
         true},
    };
    for (const Case& c : cases) {
        Fresh();
        engine::Engine launch;  // each case a game of its own
        SoundManager& sound = *Singleton<SoundManager>::Instance(launch);
        // Both loops start before any switch moves, so each case tests what resumes and not
        // whether a play request is accepted.
        sound.PlayBackgroundMusic(music);
        sound.PlayEffect(effect, true);
        // The parentheses around sound.*step are required, because a call binds tighter than the
        // member pointer operator.
        for (const auto& [step, value] : c.steps) (sound.*step)(value);
        EXPECT_EQ(sound._BGAudioSource->IsPlaying(), c.musicSounds) << c.name;
        EXPECT_EQ(sound.IsEffectsPlaying(), c.loopedEffectSounds) << c.name;
    }
}

TEST_F(SoundManagerTest, VolumesAreNeverBelowZeroAndApplyAtMostOne) {
    struct Case {
        float set;
        float applied;
    };
    SoundManager& sound = Sound();
    // Below the range, -0.5 is applied as 0; above it, 1.5 as 1; inside it, 0.25 passes unchanged.
    // Only the volume that reaches the sources is checked.
    for (const Case c : {Case{-0.5f, 0.0f}, Case{1.5f, 1.0f}, Case{0.25f, 0.25f}}) {
        sound.EffectsVolume(c.set);
        sound.MusicVolume(c.set);
        EXPECT_FLOAT_EQ(sound._FGAudioSource->Volume(), c.applied) << c.set;
        EXPECT_FLOAT_EQ(sound._BGAudioSource->Volume(), c.applied) << c.set;
    }
}

TEST_F(SoundManagerTest, PausePersistedIsTheNextLaunchsMasterSwitch) {
    SoundManager& sound = Sound();
    sound.Pause();
    EXPECT_FALSE(sound._BGAudioSource->Enabled());
    EXPECT_FALSE(sound._FGAudioSource->Enabled());
    sound.PersistSetting();

    prefs().Open(dataDir / "prefs.json");  // drops anything not on the device
    // The switch is stored as text with a capital letter, and it is still there after reopening
    // only because PersistSetting wrote it to the file.
    EXPECT_EQ(prefs().GetString("sounds_settings_key"), "False");

    // A second engine gets its own SoundManager, which has to take its master switch from the
    // preferences just reopened, not from the paused manager above.
    engine::Engine nextLaunch;
    SoundManager& next = *Singleton<SoundManager>::Instance(nextLaunch);
    EXPECT_FALSE(next.EnableSounds());
    next.Resume();
    next.PersistSetting();
    prefs().Open(dataDir / "prefs.json");
    EXPECT_EQ(prefs().GetString("sounds_settings_key"), "True");
}

TEST_F(SoundManagerTest, PlayWithoutADefaultClipWarnsAndWithOnePlaysIt) {
    SoundManager& sound = Sound();
    sound.Play();
    EXPECT_TRUE(log.Contains("Default Audio Clip is required for SoundManager "));
    EXPECT_FALSE(sound._BGAudioSource->IsPlaying());
    // Setting a default on the same manager is enough for the next Play to succeed; the earlier
    // failed call leaves nothing to undo.
    sound.DefaultBGClip(music);
    sound.Play();
    EXPECT_EQ(sound._BGAudioSource->Clip(), music);
    EXPECT_TRUE(sound._BGAudioSource->IsPlaying());
}

TEST_F(SoundManagerTest, AStoredTextThatIsNoBooleanIsReportedAndSoundStaysOn) {
    // Letter case is forgiven, as "fALSE" shows above, but "yes" is neither True nor False. The
    // manager then falls back to sound on and logs the key with the text it held.
    prefs().SetString("sounds_settings_key", "yes");
    EXPECT_TRUE(Sound().EnableSounds());
    EXPECT_TRUE(
        log.Contains("Preferences: \"sounds_settings_key\" holds \"yes\", not True or False; sound stays True"));
}

}  // namespace
}  // namespace game::testing
