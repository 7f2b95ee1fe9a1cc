#pragma once
// The player's comfort choices, each kept in the preferences under a key of its own and applied
// to the engine at start and on every change:
//   "head_bob_settings_key"          1 on (default), 0 off; read by the camera's HeadBob
//   "brightness_settings_key"        percent of the authored picture brightness, default 100
//   "look_sensitivity_settings_key"  percent of the scene's look sensitivity, default 100
// A stored percent outside the range the settings offer is brought into it.
#include <span>

namespace engine {
class Engine;
}

class ComfortSettings {
public:
    static constexpr const char* kBrightnessKey = "brightness_settings_key";
    static constexpr const char* kLookSensitivityKey = "look_sensitivity_settings_key";

    // The steps the settings panel cycles through; the default is 100 in both.
    static std::span<const int> BrightnessSteps();
    static std::span<const int> LookSensitivitySteps();

    static bool HeadBob(engine::Engine& engine);
    static void HeadBob(engine::Engine& engine, bool on);
    static int Brightness(engine::Engine& engine);
    static void Brightness(engine::Engine& engine, int percent);
    static int LookSensitivity(engine::Engine& engine);
    static void LookSensitivity(engine::Engine& engine, int percent);

    // The step after `current` in `steps`, back to the first after the last.
    static int NextStep(std::span<const int> steps, int current);

    // Hands the stored brightness and look sensitivity to the engine.
    static void Apply(engine::Engine& engine);
};
