// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace kv::archive {

// The CRC-32 of deflate and LZH members (reflected polynomial 0xEDB88320), carried on from
// crc over bytes; start with 0. Same results as zlib's crc32, several times faster on
// processors with carry-less multiplication, which matters because every unpacked byte
// goes through it.
std::uint32_t crc32Update(std::uint32_t crc, std::span<const std::uint8_t> bytes);

} // namespace kv::archive
