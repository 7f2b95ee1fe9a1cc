#pragma once
// Tells subscribers when the app goes to the background or comes back, at the next pump.
// Fed by the device layer's app-state notifications.
#include <functional>
#include <string_view>

namespace engine::ads {

enum class AppState { Foreground, Background };

// "Foreground" or "Background".
std::string_view AppStateName(AppState state);

class AppStateEventNotifier {
public:
    using Handler = std::function<void(AppState)>;

    // Returns an id for Unsubscribe.
    static int Subscribe(Handler handler);
    static void Unsubscribe(int id);
};

}  // namespace engine::ads
