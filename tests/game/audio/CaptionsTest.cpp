/*
 * Checks the caption line that accompanies sound effects: its text, how long it stays, the
 * player's on/off choice and which slots have a caption. The tests play effects through GameSounds
 * and then look at the label in a small HUD scene. The choice is kept in the preferences and not
 * in the scene, so it can be set before the HUD is loaded.
 */
#include "game/audio/Captions.h"
#include "game/audio/GameSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectQueries.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

class CaptionsTest : public AudioGameTest {
protected:
    void LoadHud() {
        // Just two effect slots are filled, the ones these tests play. Label is given as a full
        // path from the scene's root object.
        Load(R"({ "objects": [
            { "name": "Clips", "components": [ { "type": "AudioClipsSource",
              "DoorLocked": "synth:door_locked", "BatsSound": "synth:bats" } ] },
            { "name": "HUD", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Captions", "components": [ { "type": "Captions", "Label": "HUD/Captions/Line" } ],
                "children": [ { "name": "Line", "components": [ { "type": "Text" } ] } ] } ] } ] })",
             "Hud");
    }
    static const engine::Text& Line() { return *Captions::Instance->Label; }
    // Visibility is judged by the object's active state, not by its text.
    static bool LineShown() { return Line().gameObject().activeInHierarchy(); }
};

TEST_F(CaptionsTest, ACaptionShowsForTwoSecondsAndTheNextEffectRestartsIt) {
    Captions::On(engine, true);
    LoadHud();
    EXPECT_FALSE(LineShown());

    GameSounds::PlayEffect(engine, &AudioClipsSource::DoorLocked);
    EXPECT_TRUE(LineShown());
    EXPECT_EQ(Line().text, "[door locked]");
    Frames(60);  // one second
    GameSounds::PlayEffect(engine, &AudioClipsSource::BatsSound);
    EXPECT_EQ(Line().text, "[bats screeching]");
    // That is 2.9 s after the door, so the line would be gone had the second effect not restarted
    // the two seconds. The 7 frames that follow make 121, just past the 120 of two seconds.
    Frames(114);  // 1.9 s after the bats
    EXPECT_TRUE(LineShown());
    Frames(7);
    EXPECT_FALSE(LineShown());
}

TEST_F(CaptionsTest, CaptionsAreOffByDefaultAndTurningThemOffHidesTheLine) {
    // Loaded without touching the choice first, so the default is what is read.
    LoadHud();
    EXPECT_FALSE(Captions::On(engine));
    GameSounds::PlayEffect(engine, &AudioClipsSource::DoorLocked);
    EXPECT_FALSE(LineShown());

    Captions::On(engine, true);
    GameSounds::PlayEffect(engine, &AudioClipsSource::DoorLocked);
    EXPECT_TRUE(LineShown());
    Captions::On(engine, false);
    EXPECT_FALSE(LineShown());
}

TEST_F(CaptionsTest, TheChoiceIsReadBackOnTheNextStart) {
    Captions::On(engine, true);
    // Opening the file again stands in for a restart: the choice must already have been written to
    // disk to be found.
    prefs().Open(dataDir / "prefs.json");
    EXPECT_EQ(prefs().GetInt(Captions::kPreferenceKey), 1);
    EXPECT_TRUE(Captions::On(engine));
}

TEST_F(CaptionsTest, EveryEffectSlotHasACaptionAndTheMusicNone) {
    // Listed by hand, so a new effect slot is checked only once it is added here.
    const GameSounds::Slot effects[] = {
        &AudioClipsSource::PlayButtonClick,
        &AudioClipsSource::GenericButtonClip,
        &AudioClipsSource::EndPoint,
        &AudioClipsSource::LevelFailedClip,
        &AudioClipsSource::LevelSuccessClip,
        &AudioClipsSource::PickBtnClip,
        &AudioClipsSource::DoorOpen,
        &AudioClipsSource::DoorLocked,
        &AudioClipsSource::Trap1,
        &AudioClipsSource::Trap2,
        &AudioClipsSource::Trap3,
        &AudioClipsSource::PlayerScream,
        &AudioClipsSource::MaleScream,
        &AudioClipsSource::NanniAttack,
        &AudioClipsSource::Mode2Trap1,
        &AudioClipsSource::Mode2Trap2,
        &AudioClipsSource::Mode2Trap3,
        &AudioClipsSource::Mode2Trap4,
        &AudioClipsSource::Mode2Trap5,
        &AudioClipsSource::BatsSound,
    };
    for (GameSounds::Slot slot : effects) {
        const std::string_view caption = Captions::For(slot);
        // The size is tested first because front and back must not be called on an empty view.
        // Requiring more than 2 also rejects a bare "[]".
        EXPECT_TRUE(caption.size() > 2 && caption.front() == '[' && caption.back() == ']') << caption;
    }
    EXPECT_EQ(Captions::For(&AudioClipsSource::PlayerScream), "[scream]");
    EXPECT_TRUE(Captions::For(&AudioClipsSource::MainMenuClip).empty());
}

}  // namespace
}  // namespace game::testing
