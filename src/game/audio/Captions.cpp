/*
 * Maps sound slots to caption texts and runs the timed label that displays them. The static calls
 * look up the text, check the player's choice and pass it to the recorded Instance, whose Update
 * counts the time down and hides the label. A remaining time above zero is what marks a caption as
 * showing.
 */
#include "game/audio/Captions.h"

#include <array>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(Captions);

namespace {

using ClipSlot = GameSounds::Slot;

// Keyed by slot rather than by clip, so slots may share a text, as Trap1 and Mode2Trap5 do.
// MainMenuClip has no entry, and For therefore answers empty for it.
const std::array<std::pair<ClipSlot, std::string_view>, 20> kCaptions{{
    {&AudioClipsSource::PlayButtonClick, "[click]"},
    {&AudioClipsSource::GenericButtonClip, "[click]"},
    {&AudioClipsSource::EndPoint, "[whoosh]"},
    {&AudioClipsSource::LevelFailedClip, "[doom chord]"},
    {&AudioClipsSource::LevelSuccessClip, "[relief chime]"},
    {&AudioClipsSource::PickBtnClip, "[item picked up]"},
    {&AudioClipsSource::DoorOpen, "[door creaks open]"},
    {&AudioClipsSource::DoorLocked, "[door locked]"},
    {&AudioClipsSource::Trap1, "[trap springs]"},
    {&AudioClipsSource::Trap2, "[heartbeat]"},
    {&AudioClipsSource::Trap3, "[footsteps]"},
    {&AudioClipsSource::PlayerScream, "[scream]"},
    {&AudioClipsSource::MaleScream, "[growl]"},
    {&AudioClipsSource::NanniAttack, "[shriek]"},
    {&AudioClipsSource::Mode2Trap1, "[cackling]"},
    {&AudioClipsSource::Mode2Trap2, "[footsteps]"},
    {&AudioClipsSource::Mode2Trap3, "[heartbeat]"},
    {&AudioClipsSource::Mode2Trap4, "[whoosh]"},
    {&AudioClipsSource::Mode2Trap5, "[trap springs]"},
    {&AudioClipsSource::BatsSound, "[bats screeching]"},
}};

}  // namespace

void Captions::Describe(engine::TypeInfo<Captions>& t) {
    t.field(HH_MEMBER(Label));
}

bool Captions::On(engine::Engine& engine) {
    return engine.Get<engine::PlayerPrefs>().GetInt(kPreferenceKey, 0) != 0;
}

void Captions::On(engine::Engine& engine, bool value) {
    auto& prefs = engine.Get<engine::PlayerPrefs>();
    prefs.SetInt(kPreferenceKey, value ? 1 : 0);
    prefs.Save();
    // Takes down a caption already on screen at once instead of letting its time run out.
    if (!value && Instance) Instance->Hide();
}

std::string_view Captions::For(GameSounds::Slot slot) {
    for (const auto& [captioned, caption] : kCaptions)
        if (captioned == slot) return caption;
    return {};
}

void Captions::ShowFor(GameSounds::Slot slot) {
    ShowText(For(slot));
}

void Captions::ShowText(std::string_view caption) {
    // Instance is tested before On because the stored choice is read through that instance's
    // engine.
    if (!caption.empty() && Instance && On(Instance->engine())) Instance->Show(caption);
}

bool Captions::Showing() const {
    return remaining_ > 0.0f;
}

void Captions::Awake() {
    Instance = this;
    Hide();
}

void Captions::Update() {
    if (!Showing()) return;
    // Unscaled: a caption of the failure sting must also go while the game stands still.
    remaining_ -= time().unscaledDeltaTime;
    // The step may overshoot: 0.01 left minus a 0.03 frame gives -0.02, which counts as not
    // showing, and Hide sets it back to 0.
    if (!Showing()) Hide();
}

void Captions::Show(std::string_view caption) {
    // Without a label the timer stays untouched, so Showing does not report a caption nobody can
    // see.
    if (!Label) return;
    Label->text = std::string(caption);
    Label->gameObject().SetActive(true);
    // A caption arriving while another shows replaces its text and gets the full time again.
    remaining_ = kShowSeconds;
}

void Captions::Hide() {
    remaining_ = 0.0f;
    if (Label) Label->gameObject().SetActive(false);
}
