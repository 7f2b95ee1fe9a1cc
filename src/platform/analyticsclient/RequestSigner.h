#pragma once
// The collector's request signature: base64 of HMAC-SHA256 over the body bytes as sent, keyed with
// the game's secret key (OpenSSL does the cryptography). The key stays inside this object.
#include <string>
#include <string_view>

namespace engine::analytics {

class RequestSigner {
public:
    explicit RequestSigner(std::string secretKey) : key_(std::move(secretKey)) {}

    std::string Sign(std::string_view body) const;

private:
    std::string key_;
};

}  // namespace engine::analytics
