#pragma once
// The consent flow: asks the ad library's consent module whether the user must consent to ads
// and, while consent is required, loads and shows the consent form again after each closing.
// It runs once per creation of its scene, on its own; the ad manager does not wait for it.
// Its object survives scene changes, because the user answers the form whenever they like and
// the flow's completions must still find it after the splash has moved on.
#include <memory>
#include <optional>
#include <string>

#include "platform/adclient/ConsentForm.h"
#include "platform/adclient/FormError.h"
#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
}

class GDPRScript : public engine::Component {
private:
    std::shared_ptr<engine::ads::ConsentForm> _consentForm;

public:
    // The one test device for the debug geography (32 hexadecimal digits); empty: none.
    std::string TestDeviceId;

    void Awake() override;
    void Start() override;
    void LoadConsentForm();

    static void Describe(engine::TypeInfo<GDPRScript>& t);

private:
    template <class F>
    auto Guard(F step);

    void OnConsentInfoUpdated(std::optional<engine::ads::FormError> error);
    void OnLoadConsentForm(std::shared_ptr<engine::ads::ConsentForm> consentForm,
                           std::optional<engine::ads::FormError> error);
    void OnShowForm(std::optional<engine::ads::FormError> error);
};
