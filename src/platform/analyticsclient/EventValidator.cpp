/*
 * Checks an id in one pass, tracking the part count and the current part's length, and stops at
 * the first character that breaks a limit.
 */
#include "platform/analyticsclient/EventValidator.h"

namespace engine::analytics {
namespace {

bool IsAllowed(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view(" -_.()!?").find(c) != std::string_view::npos;
}

}  // namespace

bool EventValidator::IsValidDesignEventId(std::string_view eventId) {
    int parts = 1;
    int partLength = 0;
    for (char c : eventId) {
        if (c == ':') {
            if (partLength == 0 || ++parts > kMaxParts) return false;
            partLength = 0;
        } else if (!IsAllowed(c) || ++partLength > kMaxPartLength) {
            return false;
        }
    }
    // An empty id, or one ending in ':', leaves a zero length and fails here.
    return partLength > 0;
}

}  // namespace engine::analytics
