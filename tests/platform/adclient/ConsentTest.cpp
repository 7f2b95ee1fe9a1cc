/*
 * Walks through the consent flow as a game does: update the consent information, load a form, show
 * it, then read the resulting status. The fixture's helpers start an asynchronous call, check or
 * await its callback by advancing simulated time, and hand back what it delivered. An update has
 * to succeed with a form available before a form can be loaded, so the form tests begin with one.
 * The status belongs to ConsentInformation and not to a form, which is why a test that needs a new
 * user has to forget the old answer.
 */
#include <memory>
#include <optional>
#include <string>

#include "AdClientTestSupport.h"
#include "platform/adclient/ConsentForm.h"
#include "platform/adclient/ConsentInformation.h"

namespace engine::ads::testing {
namespace {

class AdClientConsent : public AdClientTest {
protected:
    // The waits in the tests are tied to these values: the helpers below run for exactly the 0.25
    // second latency, and the form tests time themselves against the 2 second answer. Change them
    // together.
    void SetUp() override {
        AdClientTest::SetUp();
        settings.consent.latencySeconds = 0.25;
        settings.consent.answerSeconds = 2;
        Apply();
    }

    // The request a game sends from a test device that wants to see the EEA flow.
    ConsentRequestParameters Parameters(const std::string& testDevice) const {
        ConsentRequestParameters p;
        p.tagForUnderAgeOfConsent = false;
        p.consentDebugSettings.debugGeography = DebugGeography::EEA;
        p.consentDebugSettings.testDeviceHashedIds = {testDevice};
        return p;
    }

    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // error. Assigning an empty error still fills the outer one, so success reads as "has a value,
    // and that value is empty". The callback writes to a local by reference, so the configured
    // latency must not exceed the 0.25 seconds run here.
    std::optional<std::optional<FormError>> Update(const ConsentRequestParameters& p) {
        std::optional<std::optional<FormError>> result;
        ConsentInformation::Update(p, [&](std::optional<FormError> e) { result = e; });
        EXPECT_FALSE(result) << "never from inside the call";
        Run(0.25);
        return result;
    }

    // Returns null when no form could be loaded. The done flag separates that from a callback that
    // never came, which fails the test in the helper itself. The error is written only if the
    // caller passes a place for it, and a success writes an empty one.
    std::shared_ptr<ConsentForm> LoadForm(std::optional<FormError>* error = nullptr) {
        std::shared_ptr<ConsentForm> form;
        bool done = false;
        ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
            done = true;
            form = f;
            if (error) *error = e;
        });
        Run(0.25);
        EXPECT_TRUE(done);
        return form;
    }
};

// Groups the simulator's side (geography, form, failure), the device's side (network, test device)
// and the expected result.
struct UpdateCase {
    const char* name;
    ConsentGeography geography;
    bool formAvailable;
    bool updateFails;
    bool networkOn;
    bool listedAsTestDevice;
    std::optional<int> errorCode;  // none: the update succeeds
    ConsentStatus status;
};

class AdClientConsentUpdate : public AdClientConsent, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(AdClientConsentUpdate, ReportsTheStatusAndFormAvailability) {
    const UpdateCase& c = GetParam();
    settings.consent.geography = c.geography;
    settings.consent.formAvailable = c.formAvailable;
    settings.consent.updateFails = c.updateFails;
    Apply();
    if (!c.networkOn) Device::SetReachability(NetworkReachability::NotReachable);

    auto result = Update(Parameters(c.listedAsTestDevice ? settings.deviceId : "00000000000000000000000000000000"));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->has_value(), c.errorCode.has_value());
    if (c.errorCode) {
        EXPECT_EQ((*result)->GetErrorCode(), *c.errorCode);
        EXPECT_EQ((*result)->ToString(), "FormError") << "the text form is the kind only";
    }
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.status);
    // A form can be available even when consent is not required; only a failed update makes it
    // unavailable regardless of the setting.
    EXPECT_EQ(ConsentInformation::IsConsentFormAvailable(), !c.errorCode && c.formAvailable);
}

// The second and third cases differ only in whether the device is listed as a test device. That
// alone turns NotRequired into Required, because the parameters ask for the EEA as debug
// geography. The two failing cases would otherwise be Required, so their Unknown status shows that
// a failed update sets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdClientConsentUpdate,
    ::testing::Values(
        UpdateCase{"RequiredInTheEEA", ConsentGeography::EEA, true, false, true, false, {}, ConsentStatus::Required},
        UpdateCase{
            "NotRequiredElsewhere", ConsentGeography::Other, true, false, true, false, {}, ConsentStatus::NotRequired},
        UpdateCase{"DebugGeographyAppliesOnATestDevice",
                   ConsentGeography::Other,
                   true,
                   false,
                   true,
                   true,
                   {},
                   ConsentStatus::Required},
        UpdateCase{
            "RequiredWithoutAForm", ConsentGeography::EEA, false, false, true, false, {}, ConsentStatus::Required},
        UpdateCase{"UpdateFails", ConsentGeography::EEA, true, true, true, true, FormError::InternalError,
                   ConsentStatus::Unknown},
        UpdateCase{"NoNetwork", ConsentGeography::EEA, true, false, false, true, FormError::NetworkError,
                   ConsentStatus::Unknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdClientConsent, NoFormLoadsWithoutAnAvailableForm) {
    settings.consent.formAvailable = false;
    Apply();
    std::optional<FormError> error;
    EXPECT_FALSE(LoadForm(&error)) << "before any update";
    ASSERT_TRUE(Update(Parameters(settings.deviceId)));
    // The update succeeded this time, so the refusal comes from the missing form and not from a
    // missing update.
    EXPECT_FALSE(LoadForm(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetErrorCode(), FormError::InvalidOperation);
}

TEST_F(AdClientConsent, TheUserConsentsOnTheShownFormAndTheStatusStaysObtained) {
    ASSERT_TRUE(Update(Parameters(settings.deviceId)));
    ASSERT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
    auto form = LoadForm();
    ASSERT_TRUE(form);

    std::optional<std::optional<FormError>> closed;
    form->Show([&](std::optional<FormError> e) { closed = e; });
    EXPECT_TRUE(AdNetwork::ConsentFormOnScreen());
    // Stops a sixtieth of a second short of the 2 second answer, so the next Frame() is the one
    // that closes the form. This pins the delay from both sides.
    Run(2 - 1.0 / 60);
    EXPECT_FALSE(closed);
    Frame();
    ASSERT_TRUE(closed);
    // The callback ran, and the error inside it is empty: a form closed by an answer is not a
    // failure.
    EXPECT_FALSE(*closed);
    EXPECT_FALSE(AdNetwork::ConsentFormOnScreen());
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);

    ASSERT_TRUE(Update(Parameters(settings.deviceId)));
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained) << "an answer is kept";
    ConsentInformation::Reset();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained) << "and remembered by the device";
    ConsentInformation::Forget();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(AdClientConsent, ADismissedFormLeavesConsentRequiredAndIsShownOnlyOnce) {
    settings.consent.answer = ConsentAnswer::Dismiss;
    Apply();
    ASSERT_TRUE(Update(Parameters(settings.deviceId)));
    auto form = LoadForm();
    ASSERT_TRUE(form);
    std::vector<std::optional<FormError>> closings;
    form->Show([&](std::optional<FormError> e) { closings.push_back(e); });
    Run(2);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);

    // Shows the same form object again. It does not reach the screen, and the refusal arrives
    // through the callback in the next frame as the second entry of the list.
    form->Show([&](std::optional<FormError> e) { closings.push_back(e); });
    EXPECT_FALSE(AdNetwork::ConsentFormOnScreen());
    Frame();
    ASSERT_EQ(closings.size(), 2u);
    EXPECT_FALSE(closings[0]);
    ASSERT_TRUE(closings[1]);
    EXPECT_EQ(closings[1]->GetErrorCode(), FormError::InvalidOperation);
    EXPECT_TRUE(LoadForm()) << "a fresh form can be loaded and shown again";
}

// A form left to the user (a player at the window, a script) stays until answered; the answer
// comes through in the next frame, and the simulated user's own answer never follows it.
TEST_F(AdClientConsent, AnAnswerGivenOnTheFormClosesItWithThatChoice) {
    // Both Consent and DoNotConsent end in Obtained, because the status records that the user
    // decided, not what was decided. Dismissing leaves it Required. The last case sets a simulated
    // user who would consent after 2 seconds, and answers first.
    const struct {
        ConsentAnswer simulatedUser;
        ConsentChoice choice;
        ConsentStatus status;
    } cases[] = {
        {ConsentAnswer::Wait, ConsentChoice::Consent, ConsentStatus::Obtained},
        {ConsentAnswer::Wait, ConsentChoice::DoNotConsent, ConsentStatus::Obtained},
        {ConsentAnswer::Wait, ConsentChoice::Dismiss, ConsentStatus::Required},
        {ConsentAnswer::Consent, ConsentChoice::Dismiss, ConsentStatus::Required},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        ConsentInformation::Forget();  // a new user each time
        settings.consent.answer = c.simulatedUser;
        Apply();
        ASSERT_TRUE(Update(Parameters(settings.deviceId)));
        auto form = LoadForm();
        ASSERT_TRUE(form);
        int closings = 0;
        // Packs two checks into one number: a clean closing adds 1 and one with an error adds 100,
        // so a total of 1 means closed exactly once without error.
        form->Show([&](std::optional<FormError> e) { closings += e ? 100 : 1; });
        Run(1);
        ASSERT_TRUE(AdNetwork::ConsentFormOnScreen());
        EXPECT_EQ(ConsentForm::Answer(c.choice), "");
        EXPECT_FALSE(AdNetwork::ConsentFormOnScreen());
        EXPECT_EQ(closings, 0) << "never from inside the call";
        // Runs well past the simulated user's 2 seconds. In the last case a late consent would
        // show up as a second closing or as Obtained.
        Run(5);
        EXPECT_EQ(closings, 1);
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.status);
        EXPECT_EQ(ConsentForm::Answer(c.choice), "no consent form is on screen");
    }
}

TEST_F(AdClientConsent, AFormLeftToTheUserWaitsForAnAnswer) {
    settings.consent.answer = ConsentAnswer::Wait;
    Apply();
    ASSERT_TRUE(Update(Parameters(settings.deviceId)));
    auto form = LoadForm();
    bool closed = false;
    form->Show([&](std::optional<FormError>) { closed = true; });
    // Thirty times the configured answer time, which has no effect while the simulated user is set
    // to wait.
    Run(60);
    EXPECT_TRUE(AdNetwork::ConsentFormOnScreen());
    EXPECT_FALSE(closed);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
}

}  // namespace
}  // namespace engine::ads::testing
