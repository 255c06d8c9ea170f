// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/text_encoding.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// All 256 bytes map to distinct characters and back.
TEST(TextEncoding, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const auto back = utf8ToCp1251(cp1251ToUtf8(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(TextEncoding, RussianLettersAndSigns) {
    EXPECT_EQ(utf8ToCp1251("Ёж ё №"), std::string("\xA8\xE6 \xB8 \xB9"));
    EXPECT_EQ(cp1251ToUtf8("\xC0\xFF"), "Ая");
}

TEST(TextEncoding, RefusesWhatTheCodePageCannotHold) {
    EXPECT_FALSE(utf8ToCp1251("日本").has_value());
    EXPECT_FALSE(utf8ToCp1251("\xC3").has_value()) << "truncated sequence";
    EXPECT_FALSE(utf8ToCp1251("\xC0\xAF").has_value()) << "overlong form";
}

// Archive member names: code page 866 has its own places for the Cyrillic letters.
TEST(TextEncoding, Cp866) {
    EXPECT_EQ(cp866ToUtf8("\x80\xAF\xE0\xEF\xF0\xF1\xFC"), "АпряЁё№");
    EXPECT_EQ(utf8ToCp866("Ёлка 5Q.bmp"), std::string("\xF0\xAB\xAA\xA0 5Q.bmp"));
    EXPECT_FALSE(utf8ToCp866("Ґ").has_value()) << "a letter of 1251 that 866 lacks";
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp866(cp866ToUtf8(all)), all);
}

} // namespace
} // namespace kv
