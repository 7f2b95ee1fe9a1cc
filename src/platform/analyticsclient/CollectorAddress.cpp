/*
 * Decides whether an address may be used for delivery, with libcurl's own URL parser, so the check
 * needs the libraries loaded. Each refusal sets the error text and returns nothing; an accepted
 * address comes back as given, less its trailing slashes.
 */
#include "platform/analyticsclient/CollectorAddress.h"

#include <arpa/inet.h>

#include <memory>

#include "platform/analyticsclient/DeliveryLibraries.h"

namespace engine::analytics {
namespace {

// Empty for an absent part as well as for an error. libcurl allocates the text, so it is copied
// and then freed with curl_free.
std::string Part(const DeliveryLibraries& curl, CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl.url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string value(text);
    curl.free_text(text);
    return value;
}

bool IsLoopback(std::string host) {
    if (host == "[::1]") return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

std::optional<std::string> CollectorAddress::Check(std::string_view url, std::string& error) {
    const DeliveryLibraries* curl = DeliveryLibraries::Load();
    if (!curl) {
        error = DeliveryLibraries::Failure();
        return std::nullopt;
    }
    const std::unique_ptr<CURLU, decltype(curl->url_cleanup)> parsed(curl->url(), curl->url_cleanup);
    const std::string text(url);
    // Flags of 0 make libcurl refuse an address without a scheme rather than guess one.
    if (!parsed || text.find_first_of(" \t\r\n") != std::string::npos ||
        curl->url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        error = "not an address";
        return std::nullopt;
    }
    const std::string scheme = Part(*curl, parsed.get(), CURLUPART_SCHEME);
    if (scheme != "https" && !(scheme == "http" && IsLoopback(Part(*curl, parsed.get(), CURLUPART_HOST)))) {
        error = "only https, or http to a loopback address, is allowed";
        return std::nullopt;
    }
    if (!Part(*curl, parsed.get(), CURLUPART_QUERY).empty() || !Part(*curl, parsed.get(), CURLUPART_FRAGMENT).empty() ||
        !Part(*curl, parsed.get(), CURLUPART_USER).empty()) {
        error = "an address with a query, fragment or user name is not a collector's";
        return std::nullopt;
    }
    std::string result = text;
    while (!result.empty() && result.back() == '/') result.pop_back();
    return result;
}

}  // namespace engine::analytics
