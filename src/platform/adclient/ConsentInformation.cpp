/*
 * Holds one consent status for the process, settles it when an update succeeds and stores it in
 * the preferences bound through RememberIn. All access goes through State(), which loads the
 * stored value on first use after a reset. Update does its work in a task posted to AdNetwork, and
 * Remember writes both the copy in memory and the preferences.
 */
#include "platform/adclient/ConsentInformation.h"

#include <algorithm>

#include "platform/adclient/AdNetwork.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine::ads {

namespace {

// Where the device keeps the status between launches.
constexpr std::string_view kStatusKey = "Consent.Status";

struct ConsentState {
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
    bool restored = false;  // the remembered status has been read since the last reset
};

// The preferences of the engine the network serves; none: nothing is remembered.
PlayerPrefs*& Storage() {
    static PlayerPrefs* storage = nullptr;
    return storage;
}

ConsentState& State() {
    static ConsentState state;
    if (!state.restored) {
        state.restored = true;
        const int kept = Storage() ? Storage()->GetInt(kStatusKey, static_cast<int>(ConsentStatus::Unknown))
                                   : static_cast<int>(ConsentStatus::Unknown);
        // A stored number outside the enum, such as 7, is ignored and the status stays Unknown.
        // The check needs Unknown to remain the first value and Obtained the last.
        if (kept >= static_cast<int>(ConsentStatus::Unknown) && kept <= static_cast<int>(ConsentStatus::Obtained))
            state.status = static_cast<ConsentStatus>(kept);
    }
    return state;
}

// Saved at once: an answer must survive the game being killed a moment later.
void Remember(ConsentStatus status) {
    // State() restores before this assignment, so a later first read cannot put the old stored
    // status back.
    State().status = status;
    if (!Storage()) return;
    Storage()->SetInt(kStatusKey, static_cast<int>(status));
    Storage()->Save();
}

bool InEEA(const ConsentRequestParameters& parameters, const SimulatorSettings& settings) {
    const ConsentDebugSettings& debug = parameters.consentDebugSettings;
    const bool testDevice =
        std::ranges::find(debug.testDeviceHashedIds, settings.deviceId) != debug.testDeviceHashedIds.end();
    // On a listed test device a debug geography overrides the settings: NotEEA gives false even
    // where the settings say EEA.
    if (testDevice && debug.debugGeography != DebugGeography::Disabled)
        return debug.debugGeography == DebugGeography::EEA;
    return settings.consent.geography == ConsentGeography::EEA;
}

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& parameters, UpdateCallback completion) {
    // The parameters are captured by copy because the task may run after the caller's object is
    // gone.
    AdNetwork::Post(AdNetwork::Settings().consent.latencySeconds, [parameters, completion = std::move(completion)] {
        const SimulatorSettings& settings = AdNetwork::Settings();
        std::optional<FormError> error;
        if (!Device::NetworkReachable())
            error.emplace(FormError::NetworkError, "The network is not reachable.");
        else if (settings.consent.updateFails)
            error.emplace(FormError::InternalError, "The consent information update failed.");
        else {
            ConsentState& state = State();
            // Obtained is kept whatever the geography; otherwise an update would ask a user who
            // has already answered.
            if (state.status != ConsentStatus::Obtained)
                Remember(InEEA(parameters, settings) ? ConsentStatus::Required : ConsentStatus::NotRequired);
            state.formAvailable = settings.consent.formAvailable;
        }
        if (completion) completion(error);
    });
}

bool ConsentInformation::IsConsentFormAvailable() {
    return State().formAvailable;
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    return State().status;
}

void ConsentInformation::Reset() {
    // This also clears restored, so the next State() reads the preferences again.
    State() = ConsentState{};
}

void ConsentInformation::RememberIn(PlayerPrefs* preferences) {
    Storage() = preferences;
    Reset();
}

void ConsentInformation::Forget() {
    if (Storage()) {
        // Reset alone is not enough: the next State() would restore the stored status.
        Storage()->DeleteKey(kStatusKey);
        Storage()->Save();
    }
    Reset();
}

void ConsentInformation::RecordConsent() {
    Remember(ConsentStatus::Obtained);
}

}  // namespace engine::ads
