#pragma once
// gzip (RFC 1952) compression of request bodies with zlib, reusing one stream between calls.
#include <string>
#include <string_view>

struct z_stream_s;

namespace engine::analytics {

class GzipCompressor {
public:
    GzipCompressor();
    ~GzipCompressor();
    GzipCompressor(const GzipCompressor&) = delete;
    GzipCompressor& operator=(const GzipCompressor&) = delete;

    // Replaces `out` with the compressed bytes; false when zlib fails.
    bool Compress(std::string_view in, std::string& out);

private:
    z_stream_s* stream_;
    bool ready_ = false;
};

}  // namespace engine::analytics
