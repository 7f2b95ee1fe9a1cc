#pragma once
// Where delivery may send the queue: an https address, or plain http to a loopback address
// (127.0.0.0/8 or ::1, for tests and benchmarks on this machine). Host names other than those
// literal addresses are https only.
#include <optional>
#include <string>
#include <string_view>

namespace engine::analytics {

class CollectorAddress {
public:
    // The address without trailing slashes, or nothing with `error` saying why it is refused.
    static std::optional<std::string> Check(std::string_view url, std::string& error);
};

}  // namespace engine::analytics
