#pragma once
// One request's worth of queued events: their JSON array (each event's client_ts moved by the
// measured offset to the collector's clock), then gzip-compressed and signed as it goes out.
// Buffers are kept between batches.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analyticsclient/GzipCompressor.h"
#include "platform/analyticsclient/RequestSigner.h"

namespace engine::analytics {

class EventBatch {
public:
    void Clear();
    void Add(std::int64_t id, std::string_view payload, std::int64_t clockOffsetSeconds);
    // Compresses and signs the array; false when compression fails.
    bool Seal(GzipCompressor& compressor, const RequestSigner& signer);

    std::size_t Count() const { return ids_.size(); }
    std::size_t Bytes() const { return json_.size(); }
    const std::vector<std::int64_t>& Ids() const { return ids_; }
    const std::string& Json() const { return json_; }
    const std::string& Body() const { return body_; }
    const std::string& Signature() const { return signature_; }

private:
    std::vector<std::int64_t> ids_;
    std::string json_ = "[";
    std::string body_;
    std::string signature_;
};

}  // namespace engine::analytics
