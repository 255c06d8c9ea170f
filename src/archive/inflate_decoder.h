// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/decoder.h"

#include <vector>
#include <zlib.h>

struct libdeflate_decompressor;

namespace kv::archive {

// Raw deflate (no zlib or gzip wrapper, 32 KB window) through zlib.
class InflateDecoder : public Decoder {
public:
    InflateDecoder(ByteSource& input, std::uint64_t outputSize);
    ~InflateDecoder() override;
    InflateDecoder(const InflateDecoder&) = delete;
    InflateDecoder& operator=(const InflateDecoder&) = delete;

    DecodeStatus step(std::span<std::uint8_t> out, std::size_t& produced) override;

private:
    ByteSource& input_;
    std::uint64_t left_;
    z_stream stream_{};
    bool ready_ = false;
    bool inputEnded_ = false;
    bool failed_ = false;
    std::vector<std::uint8_t> buffer_;
};

// Raw deflate in one call from memory to memory (libdeflate), about twice as fast as the
// step decoder. It cannot stop at a given size: a stream that holds more than its member's
// size, or that it finds damaged, is left to InflateDecoder, which stops at the size.
class WholeInflater {
public:
    // Members above this go step by step, so that a header cannot make the reader claim
    // more memory than any real member needs.
    static constexpr std::uint64_t kMaxMemberSize = 64u << 20;

    WholeInflater();
    ~WholeInflater();
    WholeInflater(const WholeInflater&) = delete;
    WholeInflater& operator=(const WholeInflater&) = delete;

    // True when packed starts with a complete raw deflate stream of exactly out.size() bytes,
    // now in out. Bytes after the stream's end are ignored, as the step decoder ignores them.
    bool inflate(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out);

private:
    libdeflate_decompressor* decompressor_;
};

} // namespace kv::archive
