// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>

namespace kv::archive {

// Every member starts with this fixed header, followed by the name, an extra field (never
// interpreted) and the data. All integers are little-endian.
inline constexpr std::size_t kHeaderSize = 37;
inline constexpr std::uint32_t kSignature = 0x07054842;

enum class Method : std::uint8_t {
    Stored = 0,
    Lzh8k = 1,      // static-Huffman LZSS, 8 KB dictionary
    DeflateOld = 2, // read exactly like Deflate
    Lzh32k = 3,     // static-Huffman LZSS, 32 KB dictionary
    Deflate = 8,    // raw deflate, 32 KB window
};

inline constexpr std::uint16_t kAttrReadOnly = 0x01;
inline constexpr std::uint16_t kAttrDirectory = 0x10;
inline constexpr std::uint16_t kAttrArchive = 0x20;
inline constexpr std::uint8_t kFlagEncrypted = 0x01;

struct MemberHeader {
    std::uint16_t marker = 1; // zero ends the member list
    std::uint8_t versionNeeded = 20;
    std::uint8_t flags = 0;
    std::uint8_t method = 0;
    std::uint32_t dosTime = 0; // MS-DOS date in the high word, time in the low word
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t crc = 0;
    std::uint16_t attributes = kAttrArchive;
    std::uint16_t nameLength = 0;
    std::uint16_t extraLength = 0;

    bool encrypted() const { return flags & kFlagEncrypted; }
    bool isDirectory() const { return attributes & kAttrDirectory; }
};

// Empty when the bytes do not start with the signature; the marker is checked by the caller,
// since a zero marker is a valid way to end the list.
std::optional<MemberHeader> parseHeader(std::span<const std::uint8_t, kHeaderSize> bytes);
std::array<std::uint8_t, kHeaderSize> serializeHeader(const MemberHeader& header);

// MS-DOS packed local date and time (two-second resolution, years 1980..2107).
// Empty for a packed value that names no real date.
std::optional<std::time_t> fromDosTime(std::uint32_t dosTime);
std::uint32_t toDosTime(std::time_t time);

} // namespace kv::archive
