// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/decoder.h"
#include "archive/lzh_decoder.h"
#include "archive_test_support.h"

#include <gtest/gtest.h>

namespace kv::archive::test {
namespace {

const fs::path kFixtures = fs::path(KV_TEST_DATA) / "archive";

struct Decoded {
    DecodeStatus status;
    std::string bytes;
};

// Runs a decoder over a memory buffer to its end, chunk bytes per step.
Decoded decodeAll(std::uint8_t method, std::span<const std::uint8_t> input, std::uint64_t size,
                  std::size_t chunk = 64 * 1024) {
    MemorySource source(input);
    const auto decoder = makeDecoder(method, source, size);
    std::vector<std::uint8_t> buffer(chunk);
    Decoded result{DecodeStatus::Ok, {}};
    while (result.status == DecodeStatus::Ok) {
        std::size_t produced = 0;
        result.status = decoder->step(buffer, produced);
        result.bytes.append(reinterpret_cast<const char*>(buffer.data()), produced);
    }
    return result;
}

// Members made by a real LHA archiver (-lh5-, -lh6-, and -lh0- for what it could not
// compress) unpack byte-identically: text, binary, empty, tiny, repetitive.
TEST(LzhFixtures, UnpackByteIdentically) {
    const fs::path inputs = kFixtures / "inputs";
    for (const char* archive : {"lh5.vah", "lh6.vah"}) {
        TempDir out;
        const auto members = readMembers(kFixtures / archive);
        ASSERT_EQ(members.size(), 6u);
        EXPECT_EQ(extract(kFixtures / archive, out.path()), 6) << archive;
        for (const auto& member : members) {
            EXPECT_EQ(readFile(out / member.name), readFile(inputs / member.name))
                << archive << ": " << member.name;
        }
    }
}

// Over a megabyte each: several Huffman blocks and the whole dictionary in use.
TEST(LzhFixtures, UnpackLargeMembers) {
    const fs::path large = KV_LARGE_LZH_DIR;
    for (const char* archive : {"lh5.vah", "lh6.vah"}) {
        TempDir out;
        EXPECT_EQ(extract(large / archive, out.path()), 2) << archive;
        for (const char* name : {"text.txt", "binary.bin"}) {
            const std::string expected = readFile(large / "inputs" / name);
            ASSERT_GT(expected.size(), 1u << 20);
            EXPECT_TRUE(readFile(out / name) == expected) << archive << ": " << name;
        }
    }
}

// The step interface resumes anywhere, even inside a match: any output size gives the same.
TEST(LzhDecoder, ResumesAcrossAnyStepSize) {
    for (const char* archive : {"lh5.vah", "lh6.vah"}) {
        const auto member = readMembers(kFixtures / archive).front();
        const std::string whole =
            decodeAll(member.header.method, member.payload, member.header.uncompressedSize).bytes;
        ASSERT_EQ(whole, readFile(kFixtures / "inputs" / member.name));
        for (const std::size_t chunk : {1, 2, 7, 255, 4096}) {
            const auto stepped = decodeAll(member.header.method, member.payload,
                                           member.header.uncompressedSize, chunk);
            EXPECT_EQ(stepped.status, DecodeStatus::End) << chunk;
            EXPECT_TRUE(stepped.bytes == whole) << archive << " in steps of " << chunk;
        }
    }
}

// Cut streams end in Error; damaged ones in Error or End with exactly the size asked for
// (the CRC judges the bytes), never with more; sanitizers watch every access.
TEST(LzhDecoder, DamagedStreamsFailCleanly) {
    for (const char* archive : {"lh5.vah", "lh6.vah"}) {
        const auto member = readMembers(kFixtures / archive).front();
        const auto& payload = member.payload;
        const std::uint64_t size = member.header.uncompressedSize;
        const std::size_t n = payload.size();
        for (const std::size_t cut :
             {std::size_t{0}, std::size_t{1}, std::size_t{5}, n / 2, n - 1}) {
            const auto result =
                decodeAll(member.header.method, std::span(payload).first(cut), size);
            EXPECT_EQ(result.status, DecodeStatus::Error) << archive << " cut at " << cut;
            EXPECT_LE(result.bytes.size(), size);
        }
        std::vector<std::vector<std::uint8_t>> damaged = {std::vector<std::uint8_t>(n, 0x00),
                                                          std::vector<std::uint8_t>(n, 0xFF)};
        for (const std::size_t at : {std::size_t{0}, std::size_t{2}, std::size_t{3}, n / 3}) {
            damaged.push_back(payload);
            damaged.back()[at] ^= 0x5A;
        }
        for (const auto& bytes : damaged) {
            const auto result = decodeAll(member.header.method, bytes, size);
            if (result.status == DecodeStatus::End) {
                EXPECT_EQ(result.bytes.size(), size) << "End only with the whole size";
            } else {
                EXPECT_LE(result.bytes.size(), size);
            }
        }
    }
}

// A header size below the stream's content cuts the output there.
TEST(LzhDecoder, StopsAtTheGivenSize) {
    const auto member = readMembers(kFixtures / "lh6.vah").front();
    const auto result = decodeAll(member.header.method, member.payload, 1000);
    EXPECT_EQ(result.status, DecodeStatus::End);
    EXPECT_EQ(result.bytes, readFile(kFixtures / "inputs" / member.name).substr(0, 1000));
}

} // namespace
} // namespace kv::archive::test
