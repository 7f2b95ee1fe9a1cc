#include "platform/adclient/ConsentForm.h"

#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/ConsentInformation.h"
#include "platform/device/Device.h"

namespace engine::ads {

void ConsentForm::Load(LoadCallback completion) {
    AdNetwork::Post(AdNetwork::Settings().consent.latencySeconds, [completion = std::move(completion)] {
        if (!completion) return;
        if (!Device::NetworkReachable())
            completion(nullptr, FormError(FormError::NetworkError, "The network is not reachable."));
        else if (!ConsentInformation::IsConsentFormAvailable())
            completion(nullptr, FormError(FormError::InvalidOperation, "No consent form is available."));
        else
            completion(std::shared_ptr<ConsentForm>(new ConsentForm()), std::nullopt);
    });
}

void ConsentForm::Show(ShowCallback completion) {
    std::optional<FormError> error;
    if (used_)
        error.emplace(FormError::InvalidOperation, "The consent form has already been shown.");
    else if (AdNetwork::ConsentFormOnScreen())
        error.emplace(FormError::InvalidOperation, "Another consent form is on screen.");
    if (error) {
        AdNetwork::Post(0, [error, completion = std::move(completion)] {
            if (completion) completion(error);
        });
        return;
    }
    used_ = true;
    AdNetwork::SetConsentFormOnScreen(true);
    // The simulated user reads the form and answers as the settings say.
    AdNetwork::Post(AdNetwork::Settings().consent.answerSeconds, [completion = std::move(completion)] {
        AdNetwork::SetConsentFormOnScreen(false);
        if (AdNetwork::Settings().consent.answer == ConsentAnswer::Consent)
            ConsentInformation::RecordConsent();
        if (completion) completion(std::nullopt);
    });
}

}  // namespace engine::ads
