// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/decoder.h"

#include "archive/inflate_decoder.h"
#include "archive/lzh_decoder.h"

#include <algorithm>

namespace kv::archive {

// The method byte is cast straight to Method, so the switch picks the decoder; DeflateOld and
// Deflate share one inflate decoder.
std::unique_ptr<Decoder> makeDecoder(std::uint8_t method, ByteSource& input,
                                     std::uint64_t outputSize) {
    switch (static_cast<Method>(method)) {
    case Method::Stored:
        return std::make_unique<StoredDecoder>(input, outputSize);
    case Method::Lzh8k:
        return std::make_unique<LzhDecoder>(LzhDecoder::Variant::Dictionary8k, input, outputSize);
    case Method::Lzh32k:
        return std::make_unique<LzhDecoder>(LzhDecoder::Variant::Dictionary32k, input, outputSize);
    case Method::DeflateOld:
    case Method::Deflate:
        return std::make_unique<InflateDecoder>(input, outputSize);
    }
    // A method value that matches no case leaves the switch and yields nullptr, which callers see
    // as an unknown method.
    return nullptr;
}

DecodeStatus StoredDecoder::step(std::span<std::uint8_t> out, std::size_t& produced) {
    while (left_ > 0 && !out.empty()) {
        // The read is capped by both the room in out and the bytes still owed, so it never takes
        // input beyond the member's stored size.
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), left_));
        const std::size_t got = input_.read(out.first(want));
        // A read of 0 while bytes are still owed means the member was cut short.
        if (got == 0) return DecodeStatus::Error;
        produced += got;
        left_ -= got;
        out = out.subspan(got);
    }
    return left_ == 0 ? DecodeStatus::End : DecodeStatus::Ok;
}

} // namespace kv::archive
