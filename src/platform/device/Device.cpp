/*
 * Answers questions about the host through static calls over one process-wide state object. Its
 * clock, listeners and data folder have no locking and belong to one thread; the two atomic flags
 * may be used from several. An address must pass a strict check before a browser is started, and
 * app-state changes go out over a copy of the listener list. The data folder is prepared at the
 * first DataDir call, so SetDataDir has to come earlier if the default folder is not to be
 * created.
 */
#include "platform/device/Device.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/device/DataFolder.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Listener {
    int id;
    Device::AppStateListener callback;
    // Erasing a listener from the list does not change a copy being walked by NotifyAppState, so
    // this flag tells that walk to skip it.
    bool removed = false;
};

struct DeviceState {
    std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    std::atomic<bool> openingEnabled{true};
    Device::Clock clock;
    int nextListenerId = 1;
    // Shared so a notification in progress keeps a listener alive that removes itself.
    std::vector<std::shared_ptr<Listener>> listeners;
    fs::path dataDir;
    bool dataDirReady = false;
};

DeviceState& State() {
    // Built on the first call, so it can be used while other static objects are still being
    // initialised.
    static DeviceState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test has to come first, since std::equal reads as many characters of the text as
    // the prefix has.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Covers bytes 0 to 32 and 127. Bytes from 128 up are not caught, so UTF-8 text in an address is
// let through.
bool IsControlOrSpace(unsigned char c) {
    return c <= ' ' || c == 0x7f;
}

bool IsOpenableAddress(std::string_view url) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"}) {
        // With any other scheme rest stays empty, and the address then fails as having no host.
        if (StartsWithNoCase(url, scheme)) rest = url.substr(scheme.size());
    }
    const bool hasHost = !rest.empty() && rest.find_first_of("/?#") != 0;
    return hasHost &&
           std::none_of(url.begin(), url.end(), [](char c) { return IsControlOrSpace(static_cast<unsigned char>(c)); });
}

// A refused address may carry line breaks; keep it on one log line.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < ' ' || byte == 0x7f) {
            // Four characters such as \x0a and the terminating zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

bool StartBrowser(std::string_view url) {
    // argv needs a writable, zero-terminated string, and a string_view promises neither.
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    // Files and sockets the game holds open are none of the browser's business.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Closes descriptors from 3 up in the child, leaving it standard input, output and error.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    // The error is the return value, not errno. Zero means the program was started, not that a
    // page was shown.
    const int error = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Debug::LogWarning("Open URL: could not start xdg-open for \"" + address +
                          "\": " + std::generic_category().message(error));
        return false;
    }
    // xdg-open may stay until the browser closes; reap it off the frame thread so it never
    // lingers as a zombie.
    std::thread([pid] {
        // A signal can interrupt the wait, which is then taken up again; any other error ends it.
        while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
}

utsname Uname() {
    utsname name{};
    // On failure the fields are all empty strings, so callers get empty text rather than
    // leftovers.
    if (uname(&name) != 0) name = utsname{};
    return name;
}

fs::path HomeDir() {
    // An empty HOME counts as unset. The user's passwd entry comes next, and the current folder is
    // the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return fs::current_path();
}

fs::path DefaultDataDir() {
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return fs::path(xdg) / "hushed-halls";
    }
    return HomeDir() / ".local" / "share" / "hushed-halls";
}

}  // namespace

NetworkReachability Device::Reachability() {
    return State().reachability;
}
void Device::SetReachability(NetworkReachability reachability) {
    State().reachability = reachability;
}

std::chrono::system_clock::time_point Device::Now() {
    const Clock& clock = State().clock;
    // An empty std::function tests false, which is how a null clock brings the system's back.
    return clock ? clock() : std::chrono::system_clock::now();
}

void Device::SetClock(Clock clock) {
    State().clock = std::move(clock);
}

std::string_view Device::AppVersion() {
    return HH_APP_VERSION;
}

std::string_view Device::PlatformName() {
#ifdef __ANDROID__
    return "android";
#else
    return "linux";
#endif
}

// "linux 6.1": the system in lower case and its release's major and minor numbers, as collectors
// expect, not the raw kernel text ("Linux 6.1.0-13-amd64").
std::string Device::OsVersion() {
    const utsname name = Uname();
    std::string version;
    for (const char* c = name.sysname; *c; ++c)
        version += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    std::string release;
    int dots = 0;
    // Stops at the first character that is neither digit nor dot, or at the second dot:
    // "6.1.0-13-amd64" gives "6.1" and "6-rc1" gives "6". A release that starts with a letter
    // gives nothing, and the system name is returned alone.
    for (const char* c = name.release; *c && (std::isdigit(static_cast<unsigned char>(*c)) || *c == '.'); ++c) {
        if (*c == '.' && ++dots == 2) break;
        release += *c;
    }
    return release.empty() ? version : version + " " + release;
}

std::string Device::DeviceModel() {
    return Uname().machine;
}

// A desktop has no single maker to name, and uname knows none.
std::string Device::Manufacturer() {
    return "unknown";
}

bool Device::OpenURL(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        Debug::LogWarning(
            "Open URL refused, only http and https addresses without spaces or control "
            "characters are opened: \"" +
            Printable(url) + "\"");
        return false;
    }
    Debug::Log("Open URL: " + std::string(url));
    // With opening disabled the left side is already true, so no process is started.
    return !State().openingEnabled || StartBrowser(url);
}

void Device::SetOpeningEnabled(bool enabled) {
    State().openingEnabled = enabled;
}

int Device::AddAppStateListener(AppStateListener listener) {
    DeviceState& state = State();
    // Ids count up from 1 and are not handed out again, so removing a listener twice finds nothing
    // the second time and cannot hit a newer one.
    const int id = state.nextListenerId++;
    state.listeners.push_back(std::make_shared<Listener>(Listener{id, std::move(listener)}));
    return id;
}

void Device::RemoveAppStateListener(int id) {
    auto& listeners = State().listeners;
    const auto found =
        std::find_if(listeners.begin(), listeners.end(), [id](const auto& listener) { return listener->id == id; });
    if (found == listeners.end()) return;
    (*found)->removed = true;
    listeners.erase(found);
}

void Device::NotifyAppState(AppState state) {
    // Callbacks may add or remove listeners, which would invalidate iterators into the real list.
    // The copy shares the Listener objects, so a removed flag set by one callback is seen before a
    // later one is called.
    const auto snapshot = State().listeners;
    for (const auto& listener : snapshot) {
        if (!listener->removed) listener->callback(state);
    }
}

const std::filesystem::path& Device::DataDir() {
    DeviceState& state = State();
    if (!state.dataDirReady) {
        if (state.dataDir.empty()) state.dataDir = DefaultDataDir();
        // A failure is logged and the path is still returned. It is not tried again until
        // SetDataDir clears the ready flag, so callers must expect that the folder may be
        // unusable.
        if (const Result<> prepared = DataFolder::Prepare(state.dataDir); !prepared) Debug::LogError(prepared.error());
        state.dataDirReady = true;
    }
    // This refers to the stored path itself, so a reference kept by a caller changes with the next
    // SetDataDir.
    return state.dataDir;
}

void Device::SetDataDir(std::filesystem::path dir) {
    DeviceState& state = State();
    state.dataDir = std::move(dir);
    // Nothing is created here; the new folder is prepared at the next DataDir call.
    state.dataDirReady = false;
}

}  // namespace engine
