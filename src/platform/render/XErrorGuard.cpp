#include "platform/render/XErrorGuard.h"

#include <dlfcn.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> lost{false};

// The start of Xlib's XErrorEvent, as its ABI lays it out.
struct XErrorEventPrefix {
    int type;
    void* display;
    unsigned long resourceid;
    unsigned long serial;
    unsigned char error_code;
};

constexpr unsigned char kBadWindow = 3;
constexpr unsigned char kBadDrawable = 9;

int OnXError(void*, void* event) {
    const auto code = static_cast<const XErrorEventPrefix*>(event)->error_code;
    if (code == kBadWindow || code == kBadDrawable) lost = true;
    return 0;
}

}  // namespace

void GuardXErrors() {
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"))) set(OnXError);
    dlclose(x11);
}

bool XWindowLost() { return lost; }

}  // namespace engine
