// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_format.h"

#include <algorithm>

namespace kv::archive {
namespace {

// The value is built from the last byte down. For example, with width 2, the bytes 0x34 0x12 give
// 0x1234.
std::uint32_t readLe(std::span<const std::uint8_t> bytes, std::size_t offset, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[offset + i];
    return value;
}

void writeLe(std::span<std::uint8_t> bytes, std::size_t offset, int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Field offsets inside the fixed header.
enum Offset : std::size_t {
    kOffSignature = 0,
    kOffMarker = 4,
    kOffVersion = 7,
    kOffFlags = 9,
    kOffMethod = 10,
    kOffTime = 11,
    kOffCompressed = 15,
    kOffUncompressed = 19,
    kOffCrc = 23,
    kOffAttributes = 27,
    kOffNameLength = 33,
    kOffExtraLength = 35,
};

} // namespace

std::optional<MemberHeader> parseHeader(std::span<const std::uint8_t, kHeaderSize> bytes) {
    // Only the signature is checked here; any marker value is accepted.
    if (readLe(bytes, kOffSignature, 4) != kSignature) return std::nullopt;
    MemberHeader h;
    h.marker = static_cast<std::uint16_t>(readLe(bytes, kOffMarker, 2));
    h.versionNeeded = bytes[kOffVersion];
    h.flags = bytes[kOffFlags];
    h.method = bytes[kOffMethod];
    h.dosTime = readLe(bytes, kOffTime, 4);
    h.compressedSize = readLe(bytes, kOffCompressed, 4);
    h.uncompressedSize = readLe(bytes, kOffUncompressed, 4);
    h.crc = readLe(bytes, kOffCrc, 4);
    h.attributes = static_cast<std::uint16_t>(readLe(bytes, kOffAttributes, 2));
    h.nameLength = static_cast<std::uint16_t>(readLe(bytes, kOffNameLength, 2));
    h.extraLength = static_cast<std::uint16_t>(readLe(bytes, kOffExtraLength, 2));
    return h;
}

std::array<std::uint8_t, kHeaderSize> serializeHeader(const MemberHeader& h) {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    writeLe(bytes, kOffSignature, 4, kSignature);
    writeLe(bytes, kOffMarker, 2, h.marker);
    bytes[kOffVersion] = h.versionNeeded;
    bytes[kOffFlags] = h.flags;
    bytes[kOffMethod] = h.method;
    writeLe(bytes, kOffTime, 4, h.dosTime);
    writeLe(bytes, kOffCompressed, 4, h.compressedSize);
    writeLe(bytes, kOffUncompressed, 4, h.uncompressedSize);
    writeLe(bytes, kOffCrc, 4, h.crc);
    writeLe(bytes, kOffAttributes, 2, h.attributes);
    writeLe(bytes, kOffNameLength, 2, h.nameLength);
    writeLe(bytes, kOffExtraLength, 2, h.extraLength);
    return bytes;
}

std::optional<std::time_t> fromDosTime(std::uint32_t dosTime) {
    // Bits 0–4 hold seconds/2, bits 5–10 minutes, bits 11–15 hours, bits 16–20 the day, bits 21–24
    // the month, and bits 25–31 the year since 1980. For example, 0x00210000 is 1 January 1980
    // 00:00:00.
    const int day = (dosTime >> 16) & 0x1F;
    const int month = (dosTime >> 21) & 0x0F;
    const int seconds = (dosTime & 0x1F) * 2;
    const int minutes = (dosTime >> 5) & 0x3F;
    const int hours = (dosTime >> 11) & 0x1F;
    if (day == 0 || month == 0 || month > 12 || hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = static_cast<int>((dosTime >> 25) & 0x7F) + 80;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hours;
    tm.tm_min = minutes;
    tm.tm_sec = seconds;
    // The value is read as local time, and mktime decides for itself whether daylight saving
    // applies.
    tm.tm_isdst = -1;
    const std::time_t time = std::mktime(&tm);
    if (time == static_cast<std::time_t>(-1)) return std::nullopt;
    return time;
}

std::uint32_t toDosTime(std::time_t time) {
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &time);
#else
    localtime_r(&time, &tm);
#endif
    constexpr std::uint32_t kFirstDay = 1u << 21 | 1u << 16; // 1 January 1980
    // Any time before 1980 becomes 1 January 1980 at midnight.
    if (tm.tm_year < 80) return kFirstDay;
    // Years past 2107 are held at the last one, with their month and day kept.
    const int year = std::min(tm.tm_year - 80, 127);
    return static_cast<std::uint32_t>(year) << 25 |
           static_cast<std::uint32_t>(tm.tm_mon + 1) << 21 |
           static_cast<std::uint32_t>(tm.tm_mday) << 16 |
           static_cast<std::uint32_t>(tm.tm_hour) << 11 |
           static_cast<std::uint32_t>(tm.tm_min) << 5 | static_cast<std::uint32_t>(tm.tm_sec / 2);
}

} // namespace kv::archive
