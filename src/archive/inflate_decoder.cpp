// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/inflate_decoder.h"

#include <algorithm>

namespace kv::archive {

InflateDecoder::InflateDecoder(ByteSource& input, std::uint64_t outputSize)
    : input_(input)
    , left_(outputSize)
    , buffer_(64 * 1024) {
    // Negative window bits select raw deflate. A failed init leaves ready_ false, so every step
    // reports Error.
    ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
}

InflateDecoder::~InflateDecoder() {
    // inflateEnd runs only for a stream that init set up.
    if (ready_) inflateEnd(&stream_);
}

DecodeStatus InflateDecoder::step(std::span<std::uint8_t> out, std::size_t& produced) {
    if (!ready_ || failed_) return DecodeStatus::Error;
    if (left_ == 0) return DecodeStatus::End;
    // Room is capped at the bytes still owed and at 2^30, so it fits zlib's uInt and inflate never
    // writes past the member's size.
    const auto room = static_cast<uInt>(std::min<std::uint64_t>({out.size(), left_, 1u << 30}));
    stream_.next_out = out.data();
    stream_.avail_out = room;
    while (stream_.avail_out > 0) {
        // New input is read only once zlib has used all the buffered input. A read of 0 marks the
        // input as ended.
        if (stream_.avail_in == 0 && !inputEnded_) {
            const std::size_t got = input_.read(buffer_);
            inputEnded_ = got == 0;
            stream_.next_in = buffer_.data();
            stream_.avail_in = static_cast<uInt>(got);
        }
        const int rc = inflate(&stream_, Z_NO_FLUSH);
        // Z_BUF_ERROR with no input left and none to come means inflate cannot advance.
        const bool stalled = rc == Z_BUF_ERROR && stream_.avail_in == 0 && inputEnded_;
        // A stream that ends, stalls or breaks before the member's size is complete is bad.
        if (rc == Z_STREAM_END || stalled || (rc != Z_OK && rc != Z_BUF_ERROR)) {
            if (stream_.avail_out == 0) break; // the size was reached on the last bytes
            failed_ = true;
            return DecodeStatus::Error;
        }
    }
    // avail_out counts down from room, so the difference is what inflate wrote in this step.
    const std::size_t written = room - stream_.avail_out;
    produced += written;
    left_ -= written;
    return left_ == 0 ? DecodeStatus::End : DecodeStatus::Ok;
}

} // namespace kv::archive
