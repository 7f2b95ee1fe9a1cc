#pragma once
// What the game asks of the phone it runs on: network, clock, version, addresses,
// foreground/background notifications, and where its data lives (a request to quit is the
// engine's own: QuitRequest).
// Used from the frame thread; only the reachability and opening flags may be touched from other
// threads.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class AppState { Foreground, Background };

class Device {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using AppStateListener = std::function<void(AppState)>;

    static NetworkReachability Reachability();
    static void SetReachability(NetworkReachability reachability);
    static bool NetworkReachable() { return Reachability() != NetworkReachability::NotReachable; }

    // Local date and time; tests and scenarios inject their own clock (nullptr restores the system's).
    static std::chrono::system_clock::time_point Now();
    static void SetClock(Clock clock);

    static std::string_view AppVersion();
    static std::string_view PlatformName();  // "android", "linux", ...
    static std::string OsVersion();
    static std::string DeviceModel();
    static std::string Manufacturer();

    // Opens an http or https address in the user's browser, started without a shell.
    // Anything else is refused with a log line. Returns whether the address was accepted and,
    // when opening is enabled, handed to the browser. When opening is disabled (headless runs)
    // an accepted address is only logged. Enabled by default.
    static bool OpenURL(std::string_view url);
    static void SetOpeningEnabled(bool enabled);

    // App-state listeners run on the frame thread, in the order added. A listener may add or
    // remove listeners while notified: removed ones are not called again, added ones first hear
    // the next notification.
    static int AddAppStateListener(AppStateListener listener);
    static void RemoveAppStateListener(int id);
    static void NotifyAppState(AppState state);

    // The folder for preferences and the analytics queue, created private to the user on first
    // use. Default: $XDG_DATA_HOME/hushed-halls, else ~/.local/share/hushed-halls; setting an
    // empty path restores the default.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);
};

}  // namespace engine
