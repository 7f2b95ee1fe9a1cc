#pragma once
// The service's rules for event ids; the client drops what breaks them.
#include <string_view>

namespace engine::analytics {

class EventValidator {
public:
    static constexpr int kMaxParts = 5;
    static constexpr int kMaxPartLength = 64;

    // 1 to 5 parts separated by ':', each 1 to 64 characters of letters, digits, space and -_.()!?
    static bool IsValidDesignEventId(std::string_view eventId);
};

}  // namespace engine::analytics
