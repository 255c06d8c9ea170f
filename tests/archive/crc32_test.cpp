// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/crc32.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace kv::archive {
namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::uint32_t zlibCrc(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

// The CRC is the one the archives store: the standard check value and zlib's results.
TEST(Crc32, MatchesTheStandardCrc) {
    EXPECT_EQ(crc32Update(0, bytesOf("")), 0u);
    EXPECT_EQ(crc32Update(0, bytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc32Update(0, bytesOf(std::string(1000, '\0'))),
              zlibCrc(0, bytesOf(std::string(1000, '\0'))));
}

// Every length around the 16- and 64-byte blocks of the fast path, at every alignment,
// carried on from a running CRC, and a member-sized run: all equal to zlib's CRC.
TEST(Crc32, AgreesWithZlibAtEveryLengthAndAlignment) {
    std::vector<std::uint8_t> data((1 << 20) + 77);
    std::mt19937 random(7);
    for (auto& byte : data)
        byte = static_cast<std::uint8_t>(random());
    const std::span<const std::uint8_t> all(data);
    for (std::size_t offset = 0; offset < 16; ++offset) {
        for (std::size_t length = 0; length <= 300; ++length) {
            const auto bytes = all.subspan(offset, length);
            ASSERT_EQ(crc32Update(0x12345678u, bytes), zlibCrc(0x12345678u, bytes))
                << "offset " << offset << ", length " << length;
        }
    }
    EXPECT_EQ(crc32Update(0, all.subspan(3)), zlibCrc(0, all.subspan(3)));
}

// Chunks of any size give the CRC of the whole, as when a member arrives chunk by chunk.
TEST(Crc32, ChunksCarryOnToTheCrcOfTheWhole) {
    std::vector<std::uint8_t> data(5000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 31 + 7);
    const std::span<const std::uint8_t> all(data);
    const std::uint32_t whole = zlibCrc(0, all);
    for (const std::size_t chunk : {1u, 15u, 64u, 100u, 1024u, 4999u}) {
        std::uint32_t crc = 0;
        for (std::size_t at = 0; at < data.size(); at += chunk)
            crc = crc32Update(crc, all.subspan(at, std::min(chunk, data.size() - at)));
        EXPECT_EQ(crc, whole) << "chunks of " << chunk;
    }
}

} // namespace
} // namespace kv::archive
