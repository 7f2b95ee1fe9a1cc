/*
 * Signs a body in two steps, HMAC then base64; an empty result means the library did not load or
 * the HMAC failed.
 */
#include "platform/analyticsclient/RequestSigner.h"

#include "platform/analyticsclient/DeliveryLibraries.h"

namespace engine::analytics {

std::string RequestSigner::Sign(std::string_view body) const {
    const DeliveryLibraries* crypto = DeliveryLibraries::Load();
    if (!crypto) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!crypto->hmac(crypto->sha256(), key_.data(), static_cast<int>(key_.size()),
                      reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest, &length))
        return {};
    // Base64 turns each started group of 3 bytes into 4 characters: a 32-byte digest gives 11
    // groups, so 44.
    std::string text(4 * ((length + 2) / 3), '\0');
    const int written =
        crypto->encode_block(reinterpret_cast<unsigned char*>(text.data()), digest, static_cast<int>(length));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

}  // namespace engine::analytics
