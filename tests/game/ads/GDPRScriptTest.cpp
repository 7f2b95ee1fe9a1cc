// The consent flow through the simulated consent module.
#include <functional>
#include <string>

#include "AdTestSupport.h"
#include "game/ads/GDPRScript.h"
#include "platform/adclient/ConsentInformation.h"

namespace game::testing {
namespace {

using engine::ads::AdNetwork;
using engine::ads::ConsentAnswer;
using engine::ads::ConsentGeography;
using engine::ads::ConsentInformation;
using engine::ads::ConsentStatus;

class GDPRScriptTest : public AdManagerTest {
protected:
    GDPRScriptTest() {
        settings.consent.latencySeconds = 0.3;
        settings.consent.answerSeconds = 2.0;
    }
    void Start(const std::string& testDeviceId = kDeviceId) {
        Apply();
        Load(R"({ "objects": [ { "name": "GDPR", "components": [ { "type": "GDPRScript", "TestDeviceId": ")" +
                 testDeviceId + R"(" } ] } ] })",
             "Splash");
    }
    // Runs `seconds`, counting how often the consent form came on screen.
    int FormShows(double seconds) {
        int shows = 0;
        bool was = AdNetwork::ConsentFormOnScreen();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            const bool is = AdNetwork::ConsentFormOnScreen();
            shows += is && !was;
            was = is;
        }
        return shows;
    }
    int Errors() const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.level == engine::LogLevel::Error;
        return n;
    }
};

struct ConsentCase {
    const char* name;
    std::function<void(engine::ads::SimulatorSettings&)> setUp;
    const char* testDeviceId;
    int shows;   // in 10 s
    int errors;  // "FormError" lines
    ConsentStatus status;
};

class ConsentFlow : public GDPRScriptTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFlow, ShowsTheFormForAsLongAsConsentIsRequired) {
    const ConsentCase& c = GetParam();
    c.setUp(settings);
    Start(c.testDeviceId);
    EXPECT_EQ(FormShows(10.0), c.shows);
    EXPECT_EQ(Errors(), c.errors);
    EXPECT_EQ(log.Count("FormError"), c.errors);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.status);
}

constexpr const char* kOtherDevice = "00000000000000000000000000000000";

INSTANTIATE_TEST_SUITE_P(
    GDPRScript, ConsentFlow,
    ::testing::Values(
        ConsentCase{"UpdateFails", [](auto& s) { s.consent.updateFails = true; }, kDeviceId, 0, 1,
                    ConsentStatus::Unknown},
        ConsentCase{"NoFormAvailable", [](auto& s) { s.consent.formAvailable = false; }, kDeviceId, 0, 0,
                    ConsentStatus::Required},
        ConsentCase{"NotRequired", [](auto& s) { s.consent.geography = ConsentGeography::Other; }, kOtherDevice, 0, 0,
                    ConsentStatus::NotRequired},
        // 0.6 s to the first form, then 2 s on screen and 0.3 s to load the next: at 0.6, 2.9, 5.2, 7.5, 9.8 s.
        ConsentCase{"DismissedWhileRequired", [](auto& s) { s.consent.answer = ConsentAnswer::Dismiss; }, kDeviceId, 5,
                    0, ConsentStatus::Required},
        ConsentCase{"ConsentGiven", [](auto&) {}, kDeviceId, 1, 0, ConsentStatus::Obtained},
        // The debug geography puts the listed test device in the area that needs consent.
        ConsentCase{"TestDeviceInDebugGeography", [](auto& s) { s.consent.geography = ConsentGeography::Other; },
                    kDeviceId, 1, 0, ConsentStatus::Obtained}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GDPRScriptTest, TheFlowOutlivesItsSceneSinceTheUserAnswersWheneverTheyLike) {
    settings.consent.answer = ConsentAnswer::Dismiss;
    Start();
    EXPECT_EQ(FormShows(1.0), 1);
    Load(R"({ "objects": [] })", "MainMenu");
    EXPECT_EQ(FormShows(3.0), 1);  // shown again after the user closed it
}

TEST_F(GDPRScriptTest, ALoadFailureEndsTheFlowWithOneError) {
    Start();
    Run(0.4);  // the update has come back; the form load is under way
    engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(FormShows(5.0), 0);
    EXPECT_EQ(log.Count("FormError"), 1);
}

}  // namespace
}  // namespace game::testing
