/*
 * Keeps the user's consent status and whether a form is available, both in one static record.
 * Update refreshes them after the simulated latency, and the consent form records the user's
 * choice here.
 */
#include "platform/adclient/ConsentInformation.h"

#include <algorithm>

#include "platform/adclient/AdNetwork.h"
#include "platform/device/Device.h"

namespace engine::ads {

namespace {

struct ConsentState {
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
};

ConsentState& State() {
    static ConsentState state;
    return state;
}

// The debug geography wins only on a listed test device and when not Disabled. For example, a
// listed device set to NotEEA counts as outside even if the settings say EEA.
bool InEEA(const ConsentRequestParameters& parameters, const SimulatorSettings& settings) {
    const ConsentDebugSettings& debug = parameters.consentDebugSettings;
    const bool testDevice =
        std::ranges::find(debug.testDeviceHashedIds, settings.deviceId) != debug.testDeviceHashedIds.end();
    if (testDevice && debug.debugGeography != DebugGeography::Disabled)
        return debug.debugGeography == DebugGeography::EEA;
    return settings.consent.geography == ConsentGeography::EEA;
}

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& parameters, UpdateCallback completion) {
    // The parameters are copied into the callback because the caller's object may be gone by then.
    AdNetwork::Post(
        AdNetwork::Settings().consent.latencySeconds, [parameters, completion = std::move(completion)] {
            const SimulatorSettings& settings = AdNetwork::Settings();
            std::optional<FormError> error;
            // Either failure leaves the status and form availability from the last successful
            // update in place.
            if (!Device::NetworkReachable())
                error.emplace(FormError::NetworkError, "The network is not reachable.");
            else if (settings.consent.updateFails)
                error.emplace(FormError::InternalError, "The consent information update failed.");
            else {
                ConsentState& state = State();
                // A choice already made survives later updates; otherwise each one would ask the
                // user again. Reset is what clears it.
                if (state.status != ConsentStatus::Obtained)
                    state.status =
                        InEEA(parameters, settings) ? ConsentStatus::Required : ConsentStatus::NotRequired;
                // Refreshed even when consent was already obtained.
                state.formAvailable = settings.consent.formAvailable;
            }
            if (completion) completion(error);
        });
}

bool ConsentInformation::IsConsentFormAvailable() { return State().formAvailable; }

ConsentStatus ConsentInformation::GetConsentStatus() { return State().status; }

void ConsentInformation::Reset() { State() = ConsentState{}; }

void ConsentInformation::RecordConsent() { State().status = ConsentStatus::Obtained; }

}  // namespace engine::ads
