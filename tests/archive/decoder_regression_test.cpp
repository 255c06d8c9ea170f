// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::archive {
namespace {

std::vector<std::uint8_t> fromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Inputs that once went wrong (found by fuzzing) or that sit on an edge of the formats.
// Each must end with the given status, delivering at most the size asked for.
TEST(DecoderRegression, CraftedStreams) {
    const struct {
        const char* what;
        std::uint8_t method;
        std::uint64_t size;
        std::string hex;
        DecodeStatus expected;
    } rows[] = {
        // Fuzzing: single-symbol tables whose codes take no bits produce ~1 MB from a few
        // bytes; it must stay linear, bounded by the size (it once ran 10 s in 1-byte steps
        // under the sanitizers on a busy machine, so the fuzzer now caps the size).
        {"codes of zero bits fill the output without reading input", 1, 0xF011A,
         std::string(2 * 0x71, '0') + "0428044bfc26ea70000b2d00007f0428044bfc26ea70000b2d70",
         DecodeStatus::End},
        {"lh5: more code lengths than the code has symbols", 1, 10, "0001f8000000",
         DecodeStatus::Error},
        {"lh6: nothing at all", 3, 10, "", DecodeStatus::Error},
        {"lh6: nothing asked, nothing read", 3, 0, "", DecodeStatus::End},
        {"deflate: stream ends before the size", 8, 5, "4b4c4a0600", DecodeStatus::Error},
        {"deflate: bytes after the last block are never read", 8, 3, "4b4c4a0600ffff",
         DecodeStatus::End},
        {"deflate: reserved block type", 8, 3, "07", DecodeStatus::Error},
        {"stored: data longer than the size", 0, 2, "616263", DecodeStatus::End},
        {"stored: data shorter than the size", 0, 4, "616263", DecodeStatus::Error},
    };
    for (const auto& row : rows) {
        const auto input = fromHex(row.hex);
        MemorySource source(input);
        const auto decoder = makeDecoder(row.method, source, row.size);
        std::vector<std::uint8_t> buffer(4096);
        std::uint64_t total = 0;
        DecodeStatus status = DecodeStatus::Ok;
        while (status == DecodeStatus::Ok) {
            std::size_t produced = 0;
            status = decoder->step(buffer, produced);
            total += produced;
        }
        EXPECT_EQ(status, row.expected) << row.what;
        EXPECT_LE(total, row.size) << row.what;
    }
}

} // namespace
} // namespace kv::archive
