#pragma once
// What a consent information update sends.
#include <string>
#include <vector>

namespace engine::ads {

enum class DebugGeography { Disabled, EEA, NotEEA };

// Applies only on a device listed as a test device.
struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

}  // namespace engine::ads
