/*
 * Decides whether a string may serve as the collector's address and returns it ready for a path to
 * be appended. Check lets libcurl split the address, then tests the scheme, the host and the
 * unwanted parts in turn; the first test that fails sets the error text.
 */
#include "platform/analyticsclient/CollectorAddress.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace engine::analytics {
namespace {

std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // libcurl reports a part the address lacks as an error, which becomes an empty string here.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string value(text);
    curl_free(text);
    return value;
}

bool IsLoopback(std::string host) {
    if (host == "[::1]") return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

std::optional<std::string> CollectorAddress::Check(std::string_view url, std::string& error) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    const std::string text(url);
    if (!parsed || text.find_first_of(" \t\r\n") != std::string::npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        error = "not an address";
        return std::nullopt;
    }
    const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    if (scheme != "https" && !(scheme == "http" && IsLoopback(Part(parsed.get(), CURLUPART_HOST)))) {
        error = "only https, or http to a loopback address, is allowed";
        return std::nullopt;
    }
    if (!Part(parsed.get(), CURLUPART_QUERY).empty() || !Part(parsed.get(), CURLUPART_FRAGMENT).empty() ||
        !Part(parsed.get(), CURLUPART_USER).empty()) {
        error = "an address with a query, fragment or user name is not a collector's";
        return std::nullopt;
    }
    std::string result = text;
    while (!result.empty() && result.back() == '/') result.pop_back();
    return result;
}

}  // namespace engine::analytics
