#pragma once
// Why an ad did not load or could not be shown.
#include <string>
#include <string_view>

namespace engine::ads {

enum class AdErrorCode {
    InternalError = 0,
    InvalidRequest = 1,  // e.g. an ad unit the network does not know
    NetworkError = 2,
    NoFill = 3,
    Timeout = 4,
    AdAlreadyUsed = 5,     // a full-screen ad is shown at most once
    AnotherAdShowing = 6,  // one full-screen ad on screen at a time
    AdExpired = 7,
    FailedToShow = 8,
};

std::string_view AdErrorCodeName(AdErrorCode code);

class AdError {
public:
    AdError(AdErrorCode code, std::string message) : code_(code), message_(std::move(message)) {}

    AdErrorCode GetCode() const { return code_; }
    const std::string& GetMessage() const { return message_; }
    // "NoFill (3): No ad to show for ad unit 'X'."
    std::string ToString() const;

private:
    AdErrorCode code_;
    std::string message_;
};

}  // namespace engine::ads
