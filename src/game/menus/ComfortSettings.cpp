#include "game/menus/ComfortSettings.h"

#include <algorithm>
#include <array>

#include "platform/controls/ControlInput.h"
#include "platform/controls/HeadBob.h"
#include "platform/core/Engine.h"
#include "platform/lighting/Light.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

constexpr std::array kBrightness{50, 75, 100, 125, 150, 200};
constexpr std::array kLookSensitivity{50, 75, 100, 150, 200};

int Stored(const char* key, std::span<const int> steps) {
    return std::clamp(engine::PlayerPrefs::GetInt(key, 100), steps.front(), steps.back());
}

void Store(const char* key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();
}

}  // namespace

std::span<const int> ComfortSettings::BrightnessSteps() {
    return kBrightness;
}

std::span<const int> ComfortSettings::LookSensitivitySteps() {
    return kLookSensitivity;
}

bool ComfortSettings::HeadBob() {
    return engine::PlayerPrefs::GetInt(engine::HeadBob::kPreferenceKey, 1) != 0;
}

void ComfortSettings::HeadBob(bool on) {
    Store(engine::HeadBob::kPreferenceKey, on ? 1 : 0);
}

int ComfortSettings::Brightness() {
    return Stored(kBrightnessKey, kBrightness);
}

void ComfortSettings::Brightness(engine::Engine& engine, int percent) {
    Store(kBrightnessKey, std::clamp(percent, kBrightness.front(), kBrightness.back()));
    Apply(engine);
}

int ComfortSettings::LookSensitivity() {
    return Stored(kLookSensitivityKey, kLookSensitivity);
}

void ComfortSettings::LookSensitivity(engine::Engine& engine, int percent) {
    Store(kLookSensitivityKey, std::clamp(percent, kLookSensitivity.front(), kLookSensitivity.back()));
    Apply(engine);
}

int ComfortSettings::NextStep(std::span<const int> steps, int current) {
    const auto next = std::ranges::upper_bound(steps, current);
    return next == steps.end() ? steps.front() : *next;
}

void ComfortSettings::Apply(engine::Engine& engine) {
    engine::LightSettings::brightness = static_cast<float>(Brightness()) / 100.0f;
    engine.Get<engine::ControlInput>().lookScale = static_cast<float>(LookSensitivity()) / 100.0f;
}
