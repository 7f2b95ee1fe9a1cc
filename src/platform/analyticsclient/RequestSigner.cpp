/*
 * Computes the body's keyed digest into a stack buffer and returns it as base64 text, or an empty
 * string when HMAC fails.
 */
#include "platform/analyticsclient/RequestSigner.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine::analytics {

std::string RequestSigner::Sign(std::string_view body) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
              reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest, &length))
        return {};
    // A digest of 32 bytes needs 4 * (34 / 3) = 44 characters; the closing zero EVP_EncodeBlock
    // adds lands on the string's own terminator.
    std::string text(4 * ((length + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), digest, static_cast<int>(length));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

}  // namespace engine::analytics
