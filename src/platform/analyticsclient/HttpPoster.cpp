/*
 * Sends one POST at a time by driving a single reused easy handle through a multi handle, so a
 * waiting request can be woken from another thread. Post sets every option afresh, then loops over
 * perform, finished messages and poll until the transfer ends or the interrupted flag is seen.
 * Interrupt shares just that flag and the multi handle with Post; nothing clears the flag, so an
 * interrupted poster stays refused for good.
 */
#include "platform/analyticsclient/HttpPoster.h"

#include <strings.h>

#include <memory>

#include "platform/analyticsclient/DeliveryLibraries.h"
#include "platform/device/Device.h"

namespace engine::analytics {
namespace {

constexpr std::size_t kAnswerLimit = 64 * 1024;
constexpr int kPollMilliseconds = 100;

// Claims the whole chunk even when part of it is dropped, because libcurl treats a smaller return
// as a write error and fails the transfer. With 65,000 bytes kept and 16,384 arriving, 536 are
// appended and 16,384 returned. The inner min keeps the subtraction from wrapping below zero.
std::size_t KeepAnswer(char* data, std::size_t size, std::size_t count, void* answer) {
    auto& body = *static_cast<std::string*>(answer);
    const std::size_t bytes = size * count;
    body.append(data, std::min(bytes, kAnswerLimit - std::min(kAnswerLimit, body.size())));
    return bytes;
}

// Only https may go through a proxy from the environment: inside the tunnel the body stays
// encrypted to the collector, whose certificate is checked. Plain http is allowed to loopback only,
// and a proxy would carry it elsewhere, readable.
bool MayUseProxy(std::string_view url) {
    constexpr std::string_view kHttps = "https://";
    // The length test comes first because a string_view need not end in a NUL.
    return url.size() >= kHttps.size() && strncasecmp(url.data(), kHttps.data(), kHttps.size()) == 0;
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}
CURL* Easy(void* handle) {
    return static_cast<CURL*>(handle);
}

}  // namespace

HttpPoster::HttpPoster() : curl_(DeliveryLibraries::Load()) {
    if (!curl_) return;
    multi_ = curl_->multi_init();
    easy_ = curl_->easy_init();
}

HttpPoster::~HttpPoster() {
    if (!curl_) return;
    curl_->easy_cleanup(Easy(easy_));
    curl_->multi_cleanup(Multi(multi_));
}

void HttpPoster::Interrupt() {
    // The flag is set before the wakeup, so the loop in Post finds it set when poll returns early.
    interrupted_ = true;
    if (curl_) curl_->multi_wakeup(Multi(multi_));
}

HttpPoster::Response HttpPoster::Post(const std::string& url, std::string_view body,
                                      const std::vector<std::string>& headers, std::chrono::milliseconds timeout) {
    Response response;
    if (interrupted_) {
        response.error = "interrupted";
        return response;
    }
    if (!curl_ || !easy_ || !multi_) {
        response.error = curl_ ? "libcurl could not start a request" : DeliveryLibraries::Failure();
        return response;
    }
    const DeliveryLibraries& curl = *curl_;
    CURL* easy = Easy(easy_);
    std::unique_ptr<curl_slist, decltype(curl.slist_free_all)> list(nullptr, curl.slist_free_all);
    for (const std::string& header : headers) list.reset(curl.slist_append(list.release(), header.c_str()));
    // Clears the options of the previous request, whose pointers are stale by now, but keeps open
    // connections for reuse.
    curl.easy_reset(easy);
    curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (!MayUseProxy(url)) curl.easy_setopt(easy, CURLOPT_PROXY, "");  // "": none, whatever the environment says
    // Keeps libcurl from using signals for timeouts, which is unsafe with several threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    static const std::string agent =
        "hushed-halls/" + std::string(Device::AppVersion()) + " (" + Device::OsVersion() + ")";
    curl.easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl.easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl does not copy the body, so the caller's bytes must stay put until Post returns; the
    // explicit size lets them hold NULs.
    curl.easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, list.get());
    // Covers the whole transfer; zero would mean no limit.
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepAnswer);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &response.body);

    curl.multi_add_handle(Multi(multi_), easy);
    CURLcode result = CURLE_OK;
    for (bool done = false; !done;) {
        int running = 0;
        if (curl.multi_perform(Multi(multi_), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int pending = 0;
        while (CURLMsg* message = curl.multi_info_read(Multi(multi_), &pending)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        // A finished transfer is taken before the flag is looked at, so an answer that already
        // arrived is not thrown away.
        if (done) break;
        if (interrupted_) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl.multi_poll(Multi(multi_), nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Also runs after an abandoned transfer: the easy handle must be detached before the next Post
    // resets and adds it again.
    curl.multi_remove_handle(Multi(multi_), easy);
    // An HTTP error such as 500 still counts as CURLE_OK, so it comes back as a status with no
    // error text.
    if (result == CURLE_OK) {
        curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.error = result == CURLE_ABORTED_BY_CALLBACK ? "interrupted" : curl.easy_strerror(result);
    }
    return response;
}

}  // namespace engine::analytics
