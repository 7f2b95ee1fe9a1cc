#pragma once
// Whether this user must consent to ads, as the network last said. The device remembers the status
// across launches (in the preferences, as a phone's consent module keeps it in the app's storage):
// an answer given once is not asked again.
#include <functional>
#include <optional>

#include "platform/adclient/ConsentRequestParameters.h"
#include "platform/adclient/FormError.h"

namespace engine {
class PlayerPrefs;
}

namespace engine::ads {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };  // Unknown: undetermined

class ConsentInformation {
public:
    using UpdateCallback = std::function<void(std::optional<FormError>)>;

    // Asks the network for fresh consent information; the callback gets no error on success.
    static void Update(const ConsentRequestParameters& parameters, UpdateCallback completion);
    static bool IsConsentFormAvailable();  // false until an update succeeds
    static ConsentStatus GetConsentStatus();
    // A fresh process: the status is the one the device remembers, until the next update.
    static void Reset();
    // The device's storage: the preferences of the engine the network serves, which must outlive
    // the binding (a network reset drops it). Without one nothing is remembered across launches.
    static void RememberIn(PlayerPrefs* preferences);
    // The player's "reset consent": the remembered status and any consent given are forgotten, so
    // the next update asks again.
    static void Forget();

private:
    friend class ConsentForm;
    static void RecordConsent();
};

}  // namespace engine::ads
