/*
 * Runs the user-consent dialogue as a chain of asynchronous steps, started once the component
 * starts: refresh the consent information, load a form if one is available, show it if consent is
 * required, then load again after it closes. Each step begins in the callback of the one before,
 * so the order holds without any waiting in between. An error at any step is logged and ends the
 * chain, with no retry here.
 */
#include "game/ads/GDPRScript.h"

#include <utility>

#include "platform/adclient/ConsentInformation.h"
#include "platform/adclient/ConsentRequestParameters.h"
#include "platform/core/Debug.h"
#include "platform/core/ObjectQueries.h"
#include "platform/core/Ref.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(GDPRScript);

namespace ads = engine::ads;

void GDPRScript::Describe(engine::TypeInfo<GDPRScript>& t) {
    t.field(HH_MEMBER(TestDeviceId)).method(HH_MEMBER(LoadConsentForm));
}

template <class F>
auto GDPRScript::Guard(F step) {
    // Captures a Ref instead of a bare this, because the library may answer after the script is
    // gone; Get() then yields null and the answer is dropped. The script is passed to the step as
    // its first argument, so the lambdas need no captures.
    return [self = engine::Ref<GDPRScript>(this), step = std::move(step)](auto&&... args) {
        if (GDPRScript* script = self.Get()) step(*script, std::forward<decltype(args)>(args)...);
    };
}

void GDPRScript::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void GDPRScript::Start() {
    ads::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.consentDebugSettings.debugGeography = ads::DebugGeography::EEA;
    if (!TestDeviceId.empty()) parameters.consentDebugSettings.testDeviceHashedIds.push_back(TestDeviceId);
    ads::ConsentInformation::Update(parameters, Guard([](GDPRScript& s, std::optional<ads::FormError> error) {
                                        s.OnConsentInfoUpdated(std::move(error));
                                    }));
}

void GDPRScript::OnConsentInfoUpdated(std::optional<ads::FormError> error) {
    if (error) {
        engine::Debug::LogError(error->ToString());
        return;
    }
    if (ads::ConsentInformation::IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
    ads::ConsentForm::Load(
        Guard([](GDPRScript& s, std::shared_ptr<ads::ConsentForm> form, std::optional<ads::FormError> error) {
            s.OnLoadConsentForm(std::move(form), std::move(error));
        }));
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ads::ConsentForm> consentForm, std::optional<ads::FormError> error) {
    if (error) {
        engine::Debug::LogError(error->ToString());
        return;
    }
    // Held in the member so that the form outlives this call while it is on screen.
    _consentForm = std::move(consentForm);
    // This test ends the show-and-reload cycle: with any status but Required, the loaded form is
    // kept but not shown.
    if (_consentForm && ads::ConsentInformation::GetConsentStatus() == ads::ConsentStatus::Required)
        _consentForm->Show(
            Guard([](GDPRScript& s, std::optional<ads::FormError> showError) { s.OnShowForm(std::move(showError)); }));
}

// Back to loading: a fresh form is shown again at once while consent is still required.
void GDPRScript::OnShowForm(std::optional<ads::FormError> error) {
    if (error) {
        engine::Debug::LogError(error->ToString());
        return;
    }
    LoadConsentForm();
}
