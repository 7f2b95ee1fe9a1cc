#pragma once
// HTTP POSTs for delivery through libcurl (opened at run time, DeliveryLibraries), one at a time, from one thread.
// Certificates are checked, redirects are not followed, and only http and https are spoken (the address is checked by
// CollectorAddress before). Interrupt() may be called from any thread: it abandons the request in progress and refuses
// new ones, so the thread can be joined at once.
#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine::analytics {

class DeliveryLibraries;

class HttpPoster {
public:
    struct Response {
        long status = 0;    // 0: no answer (no connection, timeout, interrupted)
        std::string body;   // the first 64 KB of the answer
        std::string error;  // why there was no answer
    };

    HttpPoster();
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    Response Post(const std::string& url, std::string_view body, const std::vector<std::string>& headers,
                  std::chrono::milliseconds timeout);
    void Interrupt();

private:
    const DeliveryLibraries* curl_;  // null: libcurl is missing, every request fails with the reason
    void* multi_ = nullptr;
    void* easy_ = nullptr;
    std::atomic<bool> interrupted_ = false;
};

}  // namespace engine::analytics
