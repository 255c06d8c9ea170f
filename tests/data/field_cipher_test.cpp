// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/field_cipher.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// Builds a string of raw byte values; each value becomes one char of the same 8 bits, so 255 stays
// a single byte.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// The cipher adds key bytes with the -224 wrap, subtracts with the +224 wrap.
TEST(FieldCipher, EnciphersAndDeciphersByTheTable) {
    // Each row is checked both ways: shifr must turn plain into cipher and code must turn cipher
    // back into plain. In the first row 40+10 gives 50. In the third, the one-byte key bytes 1, 2,
    // 3 repeat over the seven bytes.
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
        EXPECT_EQ(shifr(row.plain, row.key), row.cipher) << row.name;
        EXPECT_EQ(code(row.cipher, row.key), row.plain) << row.name;
    }
}

// Every text of bytes 32..255 survives a round trip under any non-empty key.
TEST(FieldCipher, RoundTripsEveryPrintableByteUnderEveryKeyByte) {
    // Holds all 224 byte values from 32 through 255.
    std::string all;
    for (int b = 32; b <= 255; ++b)
        all += static_cast<char>(b);
    // Each of the 256 keys is k, 255−k, 77, so every byte value appears as the first and second
    // key byte.
    for (int k = 0; k <= 255; ++k) {
        const std::string key = bytes({k, 255 - k, 77});
        ASSERT_EQ(code(shifr(all, key), key), all) << "key byte " << k;
    }
}

// A line break does not survive: the documented loss of control bytes.
TEST(FieldCipher, ControlBytesDoNotSurvive) {
    // Only requires that "\r" does not come back unchanged.
    EXPECT_NE(code(shifr("\r", "A"), "A"), "\r");
}

TEST(FieldCipher, EmptyKeyWithTextIsAnError) {
    // Non-empty text with an empty key throws DataError, while empty text with an empty key gives
    // "" in the table above.
    EXPECT_THROW(shifr("x", ""), DataError);
    EXPECT_THROW(code("x", ""), DataError);
}

// Fields are " <length> <body>", each enciphered from the first key byte again.
TEST(FieldReader, ReadsBackWhatTheWriterWrote) {
    // The prefix " 0  12 " shows the empty field as " 0 " with no body, then " 12 " before twelve
    // enciphered bytes. Both copies read back alike because each field restarts at the first key
    // byte.
    FieldWriter writer;
    writer.write2("KEY", "");
    writer.write2("KEY", "Hello, world");
    writer.write2("KEY", "Hello, world");
    EXPECT_EQ(writer.bytes().substr(0, 7), " 0  12 ");

    FieldReader reader(writer.bytes());
    EXPECT_EQ(reader.read2("KEY"), "");
    EXPECT_EQ(reader.read2("KEY"), "Hello, world");
    EXPECT_EQ(reader.read2("KEY"), "Hello, world");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.ranPastEnd()) << "the last field ends where the file ends";
    EXPECT_EQ(reader.read2("KEY"), "") << "past the end a field reads as empty";
    EXPECT_TRUE(reader.ranPastEnd());
}

// A short body is completed with bytes 26 before deciphering; byte 26 ends the file.
TEST(FieldReader, EndOfFileRules) {
    // The field claims 5 bytes but holds 3, so two bytes 26 complete it before deciphering with
    // key 40, and the read counts as running past the end.
    const std::string key = bytes({40});
    FieldReader shortBody(" 5 " + shifr("abc", key));
    EXPECT_EQ(shortBody.read2(key), "abc" + code(bytes({26, 26}), key));
    EXPECT_TRUE(shortBody.ranPastEnd());

    // Byte 26 after the first field ends the file, so the second field is never read and the
    // reader is at its end without having run past it.
    FieldReader cut(" 3 " + shifr("abc", key) + bytes({26}) + " 3 " + shifr("def", key));
    EXPECT_EQ(cut.read2(key), "abc");
    EXPECT_TRUE(cut.atEnd());
    EXPECT_FALSE(cut.ranPastEnd());
}

// Worked lengths: 65538 is 65536+2, so its low 16 bits give 2; −65534 plus 65536 is also 2;
// 99999999999 needs more than 32 bits and throws.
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
            EXPECT_THROW(reader.read2("K"), DataError) << row.name;
        } else {
            EXPECT_EQ(reader.read2("K").size(), row.length) << row.name;
        }
    }
}

} // namespace
} // namespace kv
