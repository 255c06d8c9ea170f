// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/field_cipher.h"
#include "data/file_io.h"
#include "data/text_encoding.h"
#include "shop/catalogue.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

const std::filesystem::path kCatalogue =
    std::filesystem::path(KV_TEST_DATA) / "shop" / "presentinfo.vbf";

std::string cp1251(std::string_view utf8) {
    return *utf8ToCp1251(utf8);
}

// A catalogue made outside the program reads as its presents and is rebuilt byte for byte.
TEST(Catalogue, ReadsAHandMadeCatalogue) {
    const auto presents = loadpresents(kCatalogue);
    ASSERT_TRUE(presents);
    const std::vector<PresentRecord> expected = {
        {cp1251("Обои «Зима»"), cp1251("Двенадцать картинок для рабочего стола"), "winter.vah",
         5000},
        {cp1251("Мелодии"), cp1251("Звуки для телефона"), "tunes.vah", 120000},
    };
    EXPECT_EQ(*presents, expected);
    EXPECT_EQ(writeCatalogue(expected), readFileBytes(kCatalogue));
}

std::string catalogueOf(std::initializer_list<std::string> fields) {
    FieldWriter out;
    for (const std::string& field : fields)
        out.write2(PresentKey, field);
    return out.bytes();
}

TEST(Catalogue, CountsAndBadNumbers) {
    EXPECT_TRUE(readCatalogue(catalogueOf({"0"})).empty());
    EXPECT_EQ(readCatalogue(catalogueOf({"65537", "n", "d", "7", "f"})).size(), 1u)
        << "the count's low 16 bits";
    std::vector<PresentRecord> many(13, {"n", "d", "f.vah", 1});
    many[12].Price = 99;
    EXPECT_EQ(readCatalogue(writeCatalogue(many)).size(), kMaxPresents);
    EXPECT_THROW(readCatalogue(catalogueOf({"1", "n", "d", "cheap", "f"})), DataError);
    EXPECT_THROW(readCatalogue(catalogueOf({"two"})), DataError);
    EXPECT_THROW(readCatalogue(catalogueOf({"2", "n", "d", "1", "f"})), DataError)
        << "the file ends before the second price";
    std::string error;
    EXPECT_FALSE(loadpresents(kCatalogue.parent_path() / "missing.vbf", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace kv
