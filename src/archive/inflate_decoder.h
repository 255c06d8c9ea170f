// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/decoder.h"

#include <vector>
#include <zlib.h>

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

} // namespace kv::archive
