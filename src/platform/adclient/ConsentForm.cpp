/*
 * Loads a consent form, shows it and closes it with the user's choice. Which form is on screen is
 * shared static state: Show stores the completion, and either the automatic answer or Answer takes
 * it back through Close and delivers it.
 */
#include "platform/adclient/ConsentForm.h"

#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/ConsentInformation.h"
#include "platform/device/Device.h"

namespace engine::ads {

void ConsentForm::Load(LoadCallback completion) {
    AdNetwork::Post(AdNetwork::Settings().consent.latencySeconds, [completion = std::move(completion)] {
        if (!completion) return;
        // Both conditions are tested when the latency has passed, not when Load is called.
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
    pending_ = std::move(completion);
    const int shown = ++shown_;
    // The simulated user reads the form and answers as the settings say, unless someone else
    // (a player at the window, a script) answers first; "wait" leaves it to them.
    const ConsentSettings& settings = AdNetwork::Settings().consent;
    if (settings.answer == ConsentAnswer::Wait) return;
    const ConsentChoice choice =
        settings.answer == ConsentAnswer::Consent ? ConsentChoice::Consent : ConsentChoice::Dismiss;
    AdNetwork::Post(settings.answerSeconds, [shown, choice] {
        // If form 1 was answered by hand and form 2 is now up, the late answer holds 1 while
        // shown_ is 2, so form 2 is left alone. The second test covers form 1 being closed with
        // nothing shown since.
        if (shown != shown_ || !AdNetwork::ConsentFormOnScreen()) return;
        if (ShowCallback completion = Close(choice)) completion(std::nullopt);
    });
}

ConsentForm::ShowCallback ConsentForm::Close(ConsentChoice choice) {
    // Emptied before the completion runs, so a completion that shows another form can store its
    // own here.
    ShowCallback completion = std::move(pending_);
    pending_ = nullptr;
    AdNetwork::SetConsentFormOnScreen(false);
    if (choice != ConsentChoice::Dismiss) ConsentInformation::RecordConsent();
    return completion;
}

std::string ConsentForm::Answer(ConsentChoice choice) {
    if (!AdNetwork::ConsentFormOnScreen()) return "no consent form is on screen";
    // Close runs while the capture is built, so the form is off screen when Answer returns; only
    // the completion waits.
    AdNetwork::Post(0, [completion = Close(choice)] {
        if (completion) completion(std::nullopt);
    });
    return "";
}

}  // namespace engine::ads
