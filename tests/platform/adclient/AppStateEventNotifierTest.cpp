/*
 * Checks how app state changes travel from the simulated device to subscribed handlers:
 * NotifyAppState holds them back, and the next Frame delivers them. The handlers append to the
 * fixture's calls, so one comparison covers both content and order. Subscribe returns an id, which
 * Unsubscribe takes to end that subscription.
 */
#include <string>
#include <vector>

#include "AdClientTestSupport.h"
#include "platform/adclient/AppStateEventNotifier.h"

namespace engine::ads::testing {
namespace {

using AdClientAppState = AdClientTest;

TEST_F(AdClientAppState, DeviceNotificationsReachSubscribersAtTheNextPump) {
    const int first = AppStateEventNotifier::Subscribe(
        [this](AppState s) { calls.push_back("first " + std::string(AppStateName(s))); });
    const int second = AppStateEventNotifier::Subscribe(
        [this](AppState s) { calls.push_back("second " + std::string(AppStateName(s))); });

    Device::NotifyAppState(engine::AppState::Background);
    Device::NotifyAppState(engine::AppState::Foreground);
    EXPECT_TRUE(calls.empty());
    Frame();
    // Delivery goes state by state, not handler by handler: both handlers get Background before
    // either gets Foreground.
    EXPECT_EQ(calls, (std::vector<std::string>{"first Background", "second Background", "first Foreground",
                                               "second Foreground"}));

    AppStateEventNotifier::Unsubscribe(first);
    calls.clear();
    Device::NotifyAppState(engine::AppState::Background);
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"second Background"});
    AppStateEventNotifier::Unsubscribe(second);
}

TEST_F(AdClientAppState, AHandlerUnsubscribedByAnEarlierOneIsNotCalled) {
    // Captured by reference because the first handler needs an id that exists only after the
    // second Subscribe call returns.
    int second = 0;
    const int first = AppStateEventNotifier::Subscribe([&](AppState) {
        calls.push_back("first");
        AppStateEventNotifier::Unsubscribe(second);
    });
    second = AppStateEventNotifier::Subscribe([this](AppState) { calls.push_back("second"); });
    Device::NotifyAppState(engine::AppState::Foreground);
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    AppStateEventNotifier::Unsubscribe(first);
}

}  // namespace
}  // namespace engine::ads::testing
