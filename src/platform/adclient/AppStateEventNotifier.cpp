/*
 * Passes the device's app-state changes on to subscribers through the network's callback queue.
 * The first Subscribe registers a single device listener; each change it hears posts one delivery,
 * which calls the handlers in the order they subscribed.
 */
#include "platform/adclient/AppStateEventNotifier.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/adclient/AdNetwork.h"
#include "platform/device/Device.h"

namespace engine::ads {

namespace {

struct Subscribers {
    std::vector<std::pair<int, AppStateEventNotifier::Handler>> handlers;
    int nextId = 1;
    bool listeningToDevice = false;
};

Subscribers& All() {
    static Subscribers subscribers;
    return subscribers;
}

}  // namespace

std::string_view AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

int AppStateEventNotifier::Subscribe(Handler handler) {
    Subscribers& all = All();
    // Registers once for the life of the process; a second listener would deliver each change
    // twice.
    if (!all.listeningToDevice) {
        all.listeningToDevice = true;
        Device::AddAppStateListener([](engine::AppState deviceState) {
            const AppState state =
                deviceState == engine::AppState::Foreground ? AppState::Foreground : AppState::Background;
            // The state is captured by value, so two changes between pumps arrive as two
            // notifications, each with its own state.
            AdNetwork::Post(0, [state] {
                // A handler may subscribe or unsubscribe others: run those subscribed at the
                // start that are still subscribed when their turn comes.
                const auto snapshot = All().handlers;
                // If handler 1 unsubscribes 2 and adds 4, then 2 is skipped and 4 waits for the
                // next change.
                for (const auto& entry : snapshot) {
                    const int subscriber = entry.first;
                    if (entry.second && std::ranges::any_of(All().handlers, [subscriber](const auto& e) {
                            return e.first == subscriber;
                        }))
                        entry.second(state);
                }
            });
        });
    }
    const int id = all.nextId++;
    all.handlers.emplace_back(id, std::move(handler));
    return id;
}

void AppStateEventNotifier::Unsubscribe(int id) {
    std::erase_if(All().handlers, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine::ads
