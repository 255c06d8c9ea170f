// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_writer.h"

#include <algorithm>
#include <stdexcept>
#include <zlib.h>

namespace kv::archive {

// The header is taken by value, so setting its name and extra lengths leaves the caller's copy
// untouched; the buffer is sized exactly for header, name and payload, and each copy returns the
// position where the next part starts.
std::vector<std::uint8_t> memberBytes(MemberHeader header, std::string_view storedName,
                                      std::span<const std::uint8_t> payload) {
    header.nameLength = static_cast<std::uint16_t>(storedName.size());
    header.extraLength = 0;
    std::vector<std::uint8_t> bytes(kHeaderSize + storedName.size() + payload.size());
    const auto head = serializeHeader(header);
    auto end = std::copy(head.begin(), head.end(), bytes.begin());
    end = std::copy(storedName.begin(), storedName.end(), end);
    std::copy(payload.begin(), payload.end(), end);
    return bytes;
}

std::vector<std::uint8_t> deflateRaw(std::span<const std::uint8_t> data) {
    z_stream stream{};
    // Negative window bits select raw deflate with no zlib header or trailer; memory level 9 is
    // the largest zlib allows.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflate cannot start");
    }
    // deflateBound gives room for the worst case, so the single Z_FINISH call below can finish the
    // whole stream in one pass.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data()); // zlib's input is logically const
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    // The stream is trimmed and released before rc is checked, so its memory is freed even when
    // the call then throws.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

std::vector<std::uint8_t> packMember(std::string_view storedName,
                                     std::span<const std::uint8_t> data, Method method,
                                     std::uint32_t dosTime, std::uint16_t attributes) {
    if (method != Method::Stored && method != Method::Deflate) {
        throw std::invalid_argument("only stored and deflate members can be packed");
    }
    // Stored members copy data unchanged, so compressedSize equals uncompressedSize for them.
    const std::vector<std::uint8_t> payload =
        method == Method::Deflate ? deflateRaw(data)
                                  : std::vector<std::uint8_t>(data.begin(), data.end());
    MemberHeader header;
    header.method = static_cast<std::uint8_t>(method);
    header.dosTime = dosTime;
    header.compressedSize = static_cast<std::uint32_t>(payload.size());
    header.uncompressedSize = static_cast<std::uint32_t>(data.size());
    // crc32(0, nullptr, 0) yields zlib's starting value; the CRC and uncompressed size describe
    // the original data, while compressedSize describes the payload.
    header.crc = static_cast<std::uint32_t>(
        crc32(crc32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size())));
    header.attributes = attributes;
    return memberBytes(header, storedName, payload);
}

} // namespace kv::archive
