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

// Test texts are written in UTF-8 but the catalogue stores its names in cp1251, so each one is
// converted before it is compared or written.
std::string cp1251(std::string_view utf8) {
    return *utf8ToCp1251(utf8);
}

// A catalogue made outside the program reads as its presents and is rebuilt byte for byte.
TEST(Catalogue, ReadsAHandMadeCatalogue) {
    const Catalogue catalogue = loadpresents(kCatalogue);
    EXPECT_FALSE(catalogue.damage);
    const std::vector<PresentRecord> expected = {
        {cp1251("Обои «Зима»"), cp1251("Двенадцать картинок для рабочего стола"), "winter.vah",
         5000},
        {cp1251("Мелодии"), cp1251("Звуки для телефона"), "tunes.vah", 120000},
    };
    EXPECT_EQ(catalogue.presents, expected);
    // Writing the expected presents must give back the hand-made file byte for byte, so the writer
    // and the reader agree on the format.
    EXPECT_EQ(writeCatalogue(expected), readFileBytes(kCatalogue));
}

// Each field goes through write2 under PresentKey. A catalogue is its count field followed by
// name, description, price and file name for each present. catalogueOf can build the whole file or
// any piece of it, so pieces can be joined or cut.
std::string catalogueOf(std::initializer_list<std::string> fields) {
    FieldWriter out;
    for (const std::string& field : fields)
        out.write2(PresentKey, field);
    return out.bytes();
}

TEST(Catalogue, Counts) {
    EXPECT_TRUE(readCatalogue(catalogueOf({"0"})).presents.empty());
    // 65537 is 0x10001, whose low 16 bits are 1, so exactly one present is read and no damage is
    // reported.
    EXPECT_EQ(readCatalogue(catalogueOf({"65537", "n", "d", "7", "f"})).presents.size(), 1u)
        << "the count's low 16 bits";
    // Thirteen presents, with only the last priced 99, show that the reader stops at kMaxPresents
    // and never reads the thirteenth.
    std::vector<PresentRecord> many(13, {"n", "d", "f.vah", 1});
    many[12].Price = 99;
    const Catalogue thirteen = readCatalogue(writeCatalogue(many));
    EXPECT_EQ(thirteen.presents.size(), kMaxPresents);
    EXPECT_FALSE(thirteen.damage) << "presents beyond the twelfth are left unread, not damage";
}

// Damage keeps the presents read before it and says what it is; nothing half-read is kept.
TEST(Catalogue, DamageKeepsThePresentsBeforeIt) {
    const std::string first = catalogueOf({"n1", "d1", "10", "one.vah"});
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t presentsKept;
    };
    // A whole two-present catalogue: cutting its last two bytes ends the file inside the file name
    // "two", and read whole it is the undamaged control.
    const std::string whole = catalogueOf({"2"}) + first + catalogueOf({"n2", "d2", "20", "two"});
    const std::vector<Case> cases = {
        {"a count that is no number", catalogueOf({"two"}), 0},
        {"an empty file", "", 0},
        {"a price that is no number",
         catalogueOf({"2"}) + first + catalogueOf({"n", "d", "x", "f"}), 1},
        {"a count above what the file holds", catalogueOf({"3"}) + first, 1},
        {"the file ends within the last file name", whole.substr(0, whole.size() - 2), 1},
        {"the file ends before the second price", catalogueOf({"2"}) + first + catalogueOf({"n"}),
         1},
        {"a length that is no number", catalogueOf({"2"}) + first + " x2 ab", 1},
        {"the end-of-file byte inside the second present",
         catalogueOf({"2"}) + first + " 2 a\x1A" + catalogueOf({"d", "1", "f"}), 1},
    };
    for (const Case& c : cases) {
        const Catalogue catalogue = readCatalogue(c.bytes);
        EXPECT_TRUE(catalogue.damage) << c.what;
        ASSERT_EQ(catalogue.presents.size(), c.presentsKept) << c.what;
        // When one present is kept it must be the first one, complete, with its price field "10"
        // parsed into the record's price.
        if (c.presentsKept == 1) {
            EXPECT_EQ(catalogue.presents[0], (PresentRecord{"n1", "d1", "one.vah", 10})) << c.what;
        }
    }
    EXPECT_FALSE(readCatalogue(whole).damage);
    // A file that cannot be read counts as damage with no presents.
    const Catalogue missing = loadpresents(kCatalogue.parent_path() / "missing.vbf");
    EXPECT_TRUE(missing.damage);
    EXPECT_TRUE(missing.presents.empty());
}

// A present is offered only when buying it can neither add money nor leave the Shop folder.
TEST(Catalogue, OffersOnlySafePresents) {
    const struct {
        std::string file;
        std::int32_t price;
        bool offered;
    } cases[] = {
        {"present.vah", 0, true},
        {"present.vah", 2147483647, true},
        {"present.vah", -1, false},
        {"../present.vah", 10, false},
        {"..", 10, false},
        {"sub/present.vah", 10, false},
        {"sub\\present.vah", 10, false},
        {"/etc/passwd", 10, false},
        {"a..vah", 10, false},
    };
    for (const auto& c : cases) {
        // A negative price, any path separator and any "..", even inside a plain name like
        // "a..vah", refuse the present. Prices of 0 and INT32_MAX are still offered.
        EXPECT_EQ(isOfferable({"n", "d", c.file, c.price}), c.offered)
            << c.file << " at " << c.price;
    }
}

} // namespace
} // namespace kv
