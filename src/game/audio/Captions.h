#pragma once
// The scene's caption line: each effect played through GameSounds shows its caption ("[door
// locked]", "[scream]") in `Label` for two seconds, for players who cannot hear the game. Captions
// are off until the player turns them on; the choice is kept under "captions_settings_key" (1 on,
// 0 off). Each canvas that shows captions holds one; the newest records itself in Instance.
#include <string_view>

#include "game/audio/GameSounds.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace engine {
template <class T>
class TypeInfo;
}

class Captions : public engine::Component {
public:
    static constexpr const char* kPreferenceKey = "captions_settings_key";
    static constexpr float kShowSeconds = 2.0f;
    static inline engine::Ref<Captions> Instance;

    engine::Ref<engine::Text> Label;

    // The stored choice; writing it saves the preferences.
    static bool On(engine::Engine& engine);
    static void On(engine::Engine& engine, bool value);
    // The caption of the clip in `slot`, empty for none (the music).
    static std::string_view For(GameSounds::Slot slot);
    // Shows the caption of `slot` on the scene's caption line, when captions are on.
    static void ShowFor(GameSounds::Slot slot);
    // Shows `caption` (a sound that does not play through GameSounds) likewise.
    static void ShowText(std::string_view caption);

    bool Showing() const;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeInfo<Captions>& t);

private:
    void Show(std::string_view caption);
    void Hide();

    float remaining_ = 0.0f;
};
