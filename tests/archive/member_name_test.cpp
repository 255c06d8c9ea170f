// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/member_name.h"

#include <gtest/gtest.h>

namespace kv::archive {
namespace {

// Stored names become paths below the target; anything that could leave it is refused.
TEST(MemberName, OutputPaths) {
    const struct {
        std::string_view stored;
        const char* path; // nullptr: refused
    } cases[] = {
        {"file.bmp", "file.bmp"},
        {"a\\b/c.wav", "a/b/c.wav"},
        {"a\\\\.\\b", "a/b"},
        {"dots..in..name", "dots..in..name"},
        {"\x8F\xE0\xA8\xA7", "Приз"},
        {"..\\evil", nullptr},
        {"a\\..\\..\\evil", nullptr},
        {"a/../b", nullptr},
        {"..", nullptr},
        {"\\abs", nullptr},
        {"/etc/passwd", nullptr},
        {"C:evil", nullptr},
        {"c:\\windows\\evil", nullptr},
        {"folder\\", nullptr},
        {"a\\.", nullptr},
        {"", nullptr},
        {std::string_view("a\0b", 3), nullptr},
    };
    for (const auto& c : cases) {
        const auto path = memberOutputPath(c.stored);
        if (c.path) {
            ASSERT_TRUE(path.has_value()) << c.stored;
            EXPECT_EQ(path->generic_string(), c.path) << c.stored;
        } else {
            EXPECT_FALSE(path.has_value()) << c.stored;
        }
    }
}

TEST(MemberName, FileSpecPatterns) {
    EXPECT_TRUE(matchesFileSpec("logo.jpg", "*.*"));
    EXPECT_TRUE(matchesFileSpec("README", "*.*")) << "\"*.*\" takes names without extension";
    EXPECT_TRUE(matchesFileSpec("dir\\x.bmp", "*.*"));
    EXPECT_TRUE(matchesFileSpec("Fon.JPG", "f*.jpg"));
    EXPECT_TRUE(matchesFileSpec("5Q1.bmp", "?Q?.bmp"));
    EXPECT_FALSE(matchesFileSpec("logo.jpg", "*.bmp"));
    EXPECT_FALSE(matchesFileSpec("10Q1.bmp", "?Q?.bmp"));
}

// Two paths meet when they name one file or one is a folder of the other, letter case ignored
// as a file system that ignores it would.
TEST(MemberName, PathsMeet) {
    const struct {
        const char* a;
        const char* b;
        bool meet;
    } cases[] = {
        {"a.wav", "a.wav", true},
        {"A.WAV", "a.wav", true},
        {"ЯБЛОКО.bmp", "яблоко.BMP", true},
        {"Ёлка/Приз", "ёлка/приз", true},
        {"x", "x/y", true},
        {"x/y/z", "X", true},
        {"x/y", "x/z", false},
        {"ab", "abc", false},
        {"x/y", "xy", false},
        {"Ё", "Е", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pathsMeet(c.a, c.b), c.meet) << c.a << " and " << c.b;
        EXPECT_EQ(pathsMeet(c.b, c.a), c.meet) << c.b << " and " << c.a;
    }
}

} // namespace
} // namespace kv::archive
