// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/field_cipher.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kv {
namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// The cipher adds key bytes with the -224 wrap, subtracts with the +224 wrap.
TEST(FieldCipher, EnciphersAndDeciphersByTheTable) {
    struct Row {
        const char* name;
        std::string plain, key, cipher;
    } rows[] = {
        {"sums below 256 are plain sums", bytes({40, 41, 42}), bytes({10}), bytes({50, 51, 52})},
        {"255 under 255 wraps to 30", bytes({255}), bytes({255}), bytes({30})},
        {"key cycles 1,2,3,1,2,3,1", bytes({32, 32, 32, 32, 32, 32, 32}), bytes({1, 2, 3}),
         bytes({33, 34, 35, 33, 34, 35, 33})},
        {"empty text needs no key", "", "", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(encipher(row.plain, row.key), row.cipher) << row.name;
        EXPECT_EQ(decipher(row.cipher, row.key), row.plain) << row.name;
    }
}

// Every text of bytes 32..255 survives a round trip under any non-empty key.
TEST(FieldCipher, RoundTripsEveryPrintableByteUnderEveryKeyByte) {
    std::string all;
    for (int b = 32; b <= 255; ++b)
        all += static_cast<char>(b);
    for (int k = 0; k <= 255; ++k) {
        const std::string key = bytes({k, 255 - k, 77});
        ASSERT_EQ(decipher(encipher(all, key), key), all) << "key byte " << k;
    }
}

// A line break does not survive: the documented loss of control bytes.
TEST(FieldCipher, ControlBytesDoNotSurvive) {
    EXPECT_NE(decipher(encipher("\r", "A"), "A"), "\r");
}

TEST(FieldCipher, EmptyKeyWithTextIsAnError) {
    EXPECT_THROW(encipher("x", ""), DataError);
    EXPECT_THROW(decipher("x", ""), DataError);
}

// Fields are " <length> <body>", each enciphered from the first key byte again.
TEST(FieldReader, ReadsBackWhatTheWriterWrote) {
    FieldWriter writer;
    writer.writeEnciphered("KEY", "");
    writer.writeEnciphered("KEY", "Hello, world");
    writer.writeEnciphered("KEY", "Hello, world");
    EXPECT_EQ(writer.bytes().substr(0, 7), " 0  12 ");

    FieldReader reader(writer.bytes());
    EXPECT_EQ(reader.readEnciphered("KEY"), "");
    EXPECT_EQ(reader.readEnciphered("KEY"), "Hello, world");
    EXPECT_EQ(reader.readEnciphered("KEY"), "Hello, world");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.ranPastEnd()) << "the last field ends where the file ends";
    EXPECT_EQ(reader.readEnciphered("KEY"), "") << "past the end a field reads as empty";
    EXPECT_TRUE(reader.ranPastEnd());
}

// A short body is completed with bytes 26 before deciphering; byte 26 ends the file.
TEST(FieldReader, EndOfFileRules) {
    const std::string key = bytes({40});
    FieldReader shortBody(" 5 " + encipher("abc", key));
    EXPECT_EQ(shortBody.readEnciphered(key), "abc" + decipher(bytes({26, 26}), key));
    EXPECT_TRUE(shortBody.ranPastEnd());

    FieldReader cut(" 3 " + encipher("abc", key) + bytes({26}) + " 3 " + encipher("def", key));
    EXPECT_EQ(cut.readEnciphered(key), "abc");
    EXPECT_TRUE(cut.atEnd());
    EXPECT_FALSE(cut.ranPastEnd());
}

TEST(FieldReader, LengthRules) {
    struct Row {
        const char* name;
        std::string file;
        bool throws;
        std::size_t length;
    } rows[] = {
        {"blanks and line breaks before the length are skipped", "\r\n  2 ab", false, 2},
        {"a plus sign is accepted", " +2 ab", false, 2},
        {"the lowest 16 bits of the length are used", " 65538 ab", false, 2},
        {"a negative length wraps to 16 bits", " -65534 ab", false, 2},
        {"letters are no length", " x2 ab", true, 0},
        {"a lone sign is no length", " - ab", true, 0},
        {"a length beyond 32 bits is an error", " 99999999999 ab", true, 0},
    };
    for (const auto& row : rows) {
        FieldReader reader(row.file);
        if (row.throws) {
            EXPECT_THROW(reader.readEnciphered("K"), DataError) << row.name;
        } else {
            EXPECT_EQ(reader.readEnciphered("K").size(), row.length) << row.name;
        }
    }
}

// What a reader gives for up to eight fields, each followed by whether the end is reached, and
// at last whether a read ran past the end; odd fields are stepped over (skip2) or read and
// dropped (readEnciphered), recorded alike.
std::vector<std::string> transcript(FieldReader& reader, std::string_view key, bool skipOdd) {
    std::vector<std::string> out;
    try {
        for (int field = 0; field < 8; ++field) {
            if (field % 2 == 0) {
                out.push_back(reader.readEnciphered(key));
            } else {
                skipOdd ? reader.skip2(key) : static_cast<void>(reader.readEnciphered(key));
                out.emplace_back("(stepped over)");
            }
            out.emplace_back(reader.atEnd() ? "(end)" : "");
        }
    } catch (const DataError&) {
        out.emplace_back("(error)");
    }
    out.emplace_back(reader.ranPastEnd() ? "(ran past the end)" : "");
    return out;
}

// A stream read a window at a time, with fields stepped over, reads exactly as the whole file
// in memory: lengths, bodies and the byte 26 may fall across any window boundary.
TEST(FieldReader, StreamReadsAsMemoryAtAnyWindow) {
    const std::string key = "KEY";
    FieldWriter writer;
    for (const char* text : {"", "Hello, world", "x", "", "a longer text of some forty bytes.."})
        writer.writeEnciphered(key, text);
    const struct {
        const char* name;
        std::string file;
        std::string key;
    } rows[] = {
        {"fields as written", writer.bytes(), key},
        {"blanks, signs and wrapped lengths", "\r\n  2 ab +3 abc 65538 ab -65534 ab", key},
        {"a body cut short by the end", " 2 ab 5 abc", key},
        {"a byte 26 inside a later body", writer.bytes().substr(0, 20) + bytes({26}) + " 2 ab",
         key},
        {"a 33-digit length is read in two parts", " " + std::string(33, '1') + " ab", key},
        {"a damaged length after good fields", " 1 a 2 bc x2 ab", key},
        {"an empty key under a body", " 0  2 ab", ""},
    };
    for (const auto& row : rows) {
        FieldReader memory(row.file);
        const auto expected = transcript(memory, row.key, false);
        for (const std::size_t window : {1, 2, 3, 5, 64 * 1024}) {
            std::istringstream file(row.file);
            FieldReader stream(file, window);
            EXPECT_EQ(transcript(stream, row.key, true), expected)
                << row.name << ", window " << window;
        }
    }
}

// A stream that fails while it is read is an error, not an early end.
TEST(FieldReader, StreamFailureIsAnError) {
    std::istringstream file(" 2 ab");
    FieldReader reader(file, 1);
    EXPECT_EQ(reader.readEnciphered("K").size(), 2u);
    file.setstate(std::ios::badbit);
    EXPECT_THROW(reader.readEnciphered("K"), DataError);
}

} // namespace
} // namespace kv
