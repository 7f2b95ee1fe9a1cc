/*
 * Builds the compressed, signed body of one events request. Clear opens the array, Add appends
 * payloads with their time corrected, and Seal makes the body and signature from it. Clear must
 * come before the next batch.
 */
#include "platform/analyticsclient/EventBatch.h"

#include <charconv>

namespace engine::analytics {
namespace {

// Quotes inside a JSON string are escaped, so this text matches a key and not the content of a
// value.
constexpr std::string_view kClientTs = "\"client_ts\":";

}  // namespace

void EventBatch::Clear() {
    ids_.clear();
    // Cleared, then '[' pushed: GCC 12 misreads assign("[") as an overlapping copy (-Wrestrict).
    json_.clear();
    json_.push_back('[');
    body_.clear();
    signature_.clear();
}

void EventBatch::Add(std::int64_t id, std::string_view payload, std::int64_t clockOffsetSeconds) {
    ids_.push_back(id);
    if (json_.size() > 1) json_.push_back(',');
    // With no offset, no client_ts or no number after it, the payload goes in unchanged. Otherwise
    // just the digits are replaced: an offset of 100 turns 1700000000 into 1700000100.
    const std::size_t at = clockOffsetSeconds == 0 ? std::string_view::npos : payload.find(kClientTs);
    std::int64_t seconds = 0;
    const char* digits = at == std::string_view::npos ? nullptr : payload.data() + at + kClientTs.size();
    const auto parsed = digits ? std::from_chars(digits, payload.data() + payload.size(), seconds)
                               : std::from_chars_result{nullptr, std::errc::invalid_argument};
    if (parsed.ec != std::errc{}) {
        json_.append(payload);
        return;
    }
    char corrected[24];
    const auto written = std::to_chars(corrected, corrected + sizeof corrected, seconds + clockOffsetSeconds);
    json_.append(payload.data(), digits)
        .append(corrected, written.ptr)
        .append(parsed.ptr, payload.data() + payload.size());
}

bool EventBatch::Seal(GzipCompressor& compressor, const RequestSigner& signer) {
    json_.push_back(']');
    const bool compressed = compressor.Compress(json_, body_);
    // The bracket comes off again so that the array stays open for Add and Bytes is unchanged.
    json_.pop_back();
    if (!compressed) return false;
    signature_ = signer.Sign(body_);
    return !signature_.empty();
}

}  // namespace engine::analytics
