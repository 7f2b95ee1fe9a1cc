/*
 * Reads and writes the comfort settings through the preferences and passes the two percentages on
 * to the engine. A percent setter clamps, saves, then calls Apply, which reads both values back,
 * so the engine gets what was stored. Head bob is only stored, as 1 or 0, without an Apply.
 */
#include "game/menus/ComfortSettings.h"

#include <algorithm>
#include <array>

#include "platform/controls/ControlInput.h"
#include "platform/controls/HeadBob.h"
#include "platform/core/Engine.h"
#include "platform/lighting/Light.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// Keep both lists ascending: the first and last entries serve as clamp limits, and NextStep does a
// binary search.
constexpr std::array kBrightness{50, 75, 100, 125, 150, 200};
constexpr std::array kLookSensitivity{50, 75, 100, 150, 200};

int Stored(engine::Engine& engine, const char* key, std::span<const int> steps) {
    return std::clamp(engine.Get<engine::PlayerPrefs>().GetInt(key, 100), steps.front(), steps.back());
}

void Store(engine::Engine& engine, const char* key, int value) {
    auto& prefs = engine.Get<engine::PlayerPrefs>();
    prefs.SetInt(key, value);
    prefs.Save();
}

}  // namespace

std::span<const int> ComfortSettings::BrightnessSteps() {
    return kBrightness;
}

std::span<const int> ComfortSettings::LookSensitivitySteps() {
    return kLookSensitivity;
}

bool ComfortSettings::HeadBob(engine::Engine& engine) {
    return engine.Get<engine::PlayerPrefs>().GetInt(engine::HeadBob::kPreferenceKey, 1) != 0;
}

void ComfortSettings::HeadBob(engine::Engine& engine, bool on) {
    Store(engine, engine::HeadBob::kPreferenceKey, on ? 1 : 0);
}

int ComfortSettings::Brightness(engine::Engine& engine) {
    return Stored(engine, kBrightnessKey, kBrightness);
}

void ComfortSettings::Brightness(engine::Engine& engine, int percent) {
    Store(engine, kBrightnessKey, std::clamp(percent, kBrightness.front(), kBrightness.back()));
    Apply(engine);
}

int ComfortSettings::LookSensitivity(engine::Engine& engine) {
    return Stored(engine, kLookSensitivityKey, kLookSensitivity);
}

void ComfortSettings::LookSensitivity(engine::Engine& engine, int percent) {
    Store(engine, kLookSensitivityKey, std::clamp(percent, kLookSensitivity.front(), kLookSensitivity.back()));
    Apply(engine);
}

// Finds the first step greater than current, so a value between steps moves up to the next one:
// 110 gives 125 for brightness, while 200 finds none and wraps to 50.
int ComfortSettings::NextStep(std::span<const int> steps, int current) {
    const auto next = std::ranges::upper_bound(steps, current);
    return next == steps.end() ? steps.front() : *next;
}

// Turns percent into a factor, so 150 becomes 1.5 and 100 leaves the authored look unchanged.
void ComfortSettings::Apply(engine::Engine& engine) {
    engine.Get<engine::LightSettings>().brightness = static_cast<float>(Brightness(engine)) / 100.0f;
    engine.Get<engine::ControlInput>().lookScale = static_cast<float>(LookSensitivity(engine)) / 100.0f;
}
