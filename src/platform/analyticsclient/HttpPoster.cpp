#include "platform/analyticsclient/HttpPoster.h"

#include <curl/curl.h>
#include <strings.h>

#include <memory>
#include <mutex>

#include "platform/device/Device.h"

namespace engine::analytics {
namespace {

constexpr std::size_t kAnswerLimit = 64 * 1024;
constexpr int kPollMilliseconds = 100;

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
    return url.size() >= kHttps.size() && strncasecmp(url.data(), kHttps.data(), kHttps.size()) == 0;
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}
CURL* Easy(void* handle) {
    return static_cast<CURL*>(handle);
}

}  // namespace

HttpPoster::HttpPoster() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
}

HttpPoster::~HttpPoster() {
    curl_easy_cleanup(Easy(easy_));
    curl_multi_cleanup(Multi(multi_));
}

void HttpPoster::Interrupt() {
    interrupted_ = true;
    curl_multi_wakeup(Multi(multi_));
}

HttpPoster::Response HttpPoster::Post(const std::string& url, std::string_view body,
                                      const std::vector<std::string>& headers, std::chrono::milliseconds timeout) {
    Response response;
    if (interrupted_) {
        response.error = "interrupted";
        return response;
    }
    CURL* easy = Easy(easy_);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list(nullptr, curl_slist_free_all);
    for (const std::string& header : headers) list.reset(curl_slist_append(list.release(), header.c_str()));
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (!MayUseProxy(url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");  // "": none, whatever the environment says
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    static const std::string agent =
        "hushed-halls/" + std::string(Device::AppVersion()) + " (" + Device::OsVersion() + ")";
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepAnswer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response.body);

    curl_multi_add_handle(Multi(multi_), easy);
    CURLcode result = CURLE_OK;
    for (bool done = false; !done;) {
        int running = 0;
        if (curl_multi_perform(Multi(multi_), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int pending = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &pending)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (done) break;
        if (interrupted_) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_multi_poll(Multi(multi_), nullptr, 0, kPollMilliseconds, nullptr);
    }
    curl_multi_remove_handle(Multi(multi_), easy);
    if (result == CURLE_OK) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.error = result == CURLE_ABORTED_BY_CALLBACK ? "interrupted" : curl_easy_strerror(result);
    }
    return response;
}

}  // namespace engine::analytics
