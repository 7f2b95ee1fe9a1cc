/*
 * Fills a process-wide table of function pointers from two shared libraries. Load runs Open once;
 * Open lets one Opener per library look up the names in turn, and initialises libcurl only when
 * both are complete. The first problem met is written to a shared text, which Failure returns, so
 * it has a meaning after Load has returned null.
 */
#include "platform/analyticsclient/DeliveryLibraries.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::analytics {
namespace {

// The sonames the headers were built against (libcurl4-openssl, libssl3).
constexpr const char* kCurl = "libcurl.so.4";
constexpr const char* kCrypto = "libcrypto.so.3";

std::string& FailureText() {
    static std::string text;
    return text;
}

// Fills in every function of one library; false, with the reason in the failure text, if the
// library or any function is missing.
class Opener {
public:
    // RTLD_NOW resolves symbols here, so a library with missing ones fails at opening and not at a
    // later call; RTLD_LOCAL keeps its symbols out of later libraries' lookups.
    explicit Opener(const char* file) : file_(file), handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) Fail(dlerror());
    }

    template <typename Function>
    void operator()(Function& function, const char* name) {
        // After a failed dlopen the lookups do nothing, and the reason from dlerror stands.
        if (!handle_) return;
        function = reinterpret_cast<Function>(dlsym(handle_, name));
        if (!function) Fail(std::string("no ") + name);
    }

    bool ok() const { return ok_; }

private:
    void Fail(const std::string& why) {
        // One missing piece can be followed by more, so the first reason is the one kept.
        if (ok_) FailureText() = std::string(file_) + ": " + why;
        ok_ = false;
    }

    const char* file_;
    void* handle_;  // kept open to the end of the process
    bool ok_ = true;
};

bool Open(DeliveryLibraries& l) {
    Opener curl(kCurl);
    curl(l.global_init, "curl_global_init");
    curl(l.easy_init, "curl_easy_init");
    curl(l.easy_reset, "curl_easy_reset");
    curl(l.easy_setopt, "curl_easy_setopt");
    curl(l.easy_getinfo, "curl_easy_getinfo");
    curl(l.easy_strerror, "curl_easy_strerror");
    curl(l.easy_cleanup, "curl_easy_cleanup");
    curl(l.multi_init, "curl_multi_init");
    curl(l.multi_add_handle, "curl_multi_add_handle");
    curl(l.multi_remove_handle, "curl_multi_remove_handle");
    curl(l.multi_perform, "curl_multi_perform");
    curl(l.multi_info_read, "curl_multi_info_read");
    curl(l.multi_poll, "curl_multi_poll");
    curl(l.multi_wakeup, "curl_multi_wakeup");
    curl(l.multi_cleanup, "curl_multi_cleanup");
    curl(l.slist_append, "curl_slist_append");
    curl(l.slist_free_all, "curl_slist_free_all");
    curl(l.url, "curl_url");
    curl(l.url_set, "curl_url_set");
    curl(l.url_get, "curl_url_get");
    curl(l.url_cleanup, "curl_url_cleanup");
    curl(l.free_text, "curl_free");
    if (!curl.ok()) return false;
    Opener crypto(kCrypto);
    crypto(l.hmac, "HMAC");
    crypto(l.sha256, "EVP_sha256");
    crypto(l.encode_block, "EVP_EncodeBlock");
    if (!crypto.ok()) return false;
    // The comma expression stores the reason and yields false.
    return l.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK || (FailureText() = "curl_global_init failed", false);
}

}  // namespace

const DeliveryLibraries* DeliveryLibraries::Load() {
    static DeliveryLibraries libraries;
    static bool opened = false;
    static std::once_flag once;
    // Callers that arrive during the opening wait here, so none sees a half-filled table.
    std::call_once(once, [] { opened = Open(libraries); });
    return opened ? &libraries : nullptr;
}

const std::string& DeliveryLibraries::Failure() {
    return FailureText();
}

}  // namespace engine::analytics
