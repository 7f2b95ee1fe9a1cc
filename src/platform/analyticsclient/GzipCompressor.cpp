#include "platform/analyticsclient/GzipCompressor.h"

#include <zlib.h>

namespace engine::analytics {
namespace {

// Event arrays repeat their envelope in every element: the fastest level already shrinks them
// several times over, at a fraction of the default level's time.
constexpr int kLevel = Z_BEST_SPEED;
constexpr int kGzipWindowBits = 15 + 16;  // 16: a gzip header and trailer instead of zlib's

}  // namespace

GzipCompressor::GzipCompressor() : stream_(new z_stream{}) {
    ready_ = deflateInit2(stream_, kLevel, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

GzipCompressor::~GzipCompressor() {
    if (ready_) deflateEnd(stream_);
    delete stream_;
}

bool GzipCompressor::Compress(std::string_view in, std::string& out) {
    if (!ready_ || deflateReset(stream_) != Z_OK) return false;
    out.resize(deflateBound(stream_, static_cast<uLong>(in.size())));
    stream_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream_->avail_in = static_cast<uInt>(in.size());
    stream_->next_out = reinterpret_cast<Bytef*>(out.data());
    stream_->avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(stream_, Z_FINISH);
    out.resize(stream_->total_out);
    return rc == Z_STREAM_END;
}

}  // namespace engine::analytics
