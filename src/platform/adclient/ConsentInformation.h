#pragma once
// Whether this user must consent to ads, as the network last said.
#include <functional>
#include <optional>

#include "platform/adclient/ConsentRequestParameters.h"
#include "platform/adclient/FormError.h"

namespace engine::ads {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };  // Unknown: undetermined

class ConsentInformation {
public:
    using UpdateCallback = std::function<void(std::optional<FormError>)>;

    // Asks the network for fresh consent information; the callback gets no error on success.
    static void Update(const ConsentRequestParameters& parameters, UpdateCallback completion);
    static bool IsConsentFormAvailable();  // false until an update succeeds
    static ConsentStatus GetConsentStatus();
    // Forgets the status and any consent given.
    static void Reset();

private:
    friend class ConsentForm;
    static void RecordConsent();
};

}  // namespace engine::ads
