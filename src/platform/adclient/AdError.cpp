/*
 * Turns ad error codes into names and whole errors into one line of text, in the form "name
 * (number): message".
 */
#include "platform/adclient/AdError.h"

namespace engine::ads {

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::InternalError:
            return "InternalError";
        case AdErrorCode::InvalidRequest:
            return "InvalidRequest";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::Timeout:
            return "Timeout";
        case AdErrorCode::AdAlreadyUsed:
            return "AdAlreadyUsed";
        case AdErrorCode::AnotherAdShowing:
            return "AnotherAdShowing";
        case AdErrorCode::AdExpired:
            return "AdExpired";
        case AdErrorCode::FailedToShow:
            return "FailedToShow";
    }
    // Reached only by a value outside the cases above, such as a cast integer. ToString still
    // prints that value's own number beside this name. With no default label, compilers can warn
    // when a new code lacks a case.
    return "InternalError";
}

std::string AdError::ToString() const {
    return std::string(AdErrorCodeName(code_)) + " (" + std::to_string(static_cast<int>(code_)) + "): " + message_;
}

}  // namespace engine::ads
