// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/field_cipher.h"
#include "data/file_io.h"
#include "data/text_encoding.h"
#include "records/player_file.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

const std::filesystem::path kPlayers = std::filesystem::path(KV_TEST_DATA) / "players";

// The converted text is dereferenced unchecked, so only text that Windows-1251 can hold may be
// passed.
std::string cp1251(std::string_view utf8) {
    return *utf8ToCp1251(utf8);
}

// Games and money are stored with PlayerValueBias added, and the rating is computed from those
// stored values, so a record built here compares equal to one read back.
PlayerRecord player(std::string_view name, int games, int money, std::string_view password) {
    const auto g = static_cast<std::uint16_t>(games + PlayerValueBias);
    return {cp1251(name), cp1251(password), g, money + PlayerValueBias,
            ratingOf(g, money + PlayerValueBias)};
}

// Files made outside the program read as their accounts and are written back byte for byte,
// whatever control bytes the enciphered name holds (line feed, 0, 26).
TEST(PlayerFile, HandMadeFilesReadAndWriteBackIdentically) {
    const struct {
        const char* name;
        PlayerRecord expected;
    } rows[] = {
        {"Михаил", player("Михаил", 3, 1500, "секрет")},
        {"Мария", player("Мария", 1, 0, "")},
        {"Аэлита", player("Аэлита", 4, 100, "пароль")},
        {"Ann", player("Ann", 2, 64000, "x1")},
    };
    for (const auto& row : rows) {
        const auto bytes = readFileBytes(kPlayers / (std::string(row.name) + ".ply"));
        ASSERT_TRUE(bytes) << row.name;
        const auto read = decodePlayerFile(cp1251(row.name), *bytes);
        ASSERT_TRUE(read) << row.name;
        EXPECT_EQ(*read, row.expected) << row.name;
        EXPECT_EQ(encodePlayerFile(*read), *bytes) << row.name;
    }
    // Михаил's 3 games and 1500 roubles give 1500 / 3 = 500.
    EXPECT_EQ(decodePlayerFile(cp1251("Михаил"), *readFileBytes(kPlayers / "Михаил.ply"))->Rating,
              500);
}

// Each field is enciphered on its own from the key's start: 3 games and 1.500 roubles are
// the digit strings 000000000000029, 000000000001526 and their sum 000000000001555.
TEST(PlayerFile, LayoutOfTheFields) {
    // Both keys begin with the player's name; the file holds name, games, money and check value,
    // the password, CR LF, then the password again under its own key.
    const std::string key = "Bob.plyWho can win the jackpot?";
    const std::string passwordKey = "Bob" + cp1251("Кто дойдёт до самой вершины?");
    EXPECT_EQ(encodePlayerFile(player("Bob", 3, 1500, "pw")),
              shifr("Bob", key) + shifr("000000000000029", key) + shifr("000000000001526", key) +
                  shifr("000000000001555", key) + shifr("pw", key) + "\r\n" +
                  shifr("pw", passwordKey));
}

// Anything that does not fit the expected player leaves the file out.
TEST(PlayerFile, InvalidFilesAreRejected) {
    const std::string ann = *readFileBytes(kPlayers / "Ann.ply");
    std::string moneyEdited = ann;
    // Offset 3 + 15 + 14 skips the three-byte name and the 15-digit games field to reach the last
    // money digit, so the check value no longer matches.
    moneyEdited[3 + 15 + 14] = static_cast<char>(moneyEdited[3 + 15 + 14] + 1);
    std::string passwordsDiffer = ann;
    passwordsDiffer.back() = static_cast<char>(passwordsDiffer.back() + 1);
    std::string noLineBreak = ann;
    // 3 + 45 + 2 skips the name, the three 15-digit fields and the two-byte password "x1", landing
    // on the carriage return.
    noLineBreak[3 + 45 + 2] = ' ';
    const struct {
        const char* what;
        std::string name, bytes;
    } rows[] = {
        {"renamed file", "Bob", ann},
        {"money edited without the check value", "Ann", moneyEdited},
        {"password copies differ", "Ann", passwordsDiffer},
        {"no line break between the lines", "Ann", noLineBreak},
        {"one byte short", "Ann", ann.substr(0, ann.size() - 1)},
        {"empty file", "Ann", ""},
        {"too short for the numbers", "Ann", ann.substr(0, 20)},
        {"numbers that are no numbers", "Ann",
         encodePlayerFile(player("Ann", 1, 0, "")).replace(3, 1, "\x01")},
    };
    for (const auto& row : rows)
        EXPECT_FALSE(decodePlayerFile(row.name, row.bytes)) << row.what;
}

// Rating is money over games with the bias taken off both, truncated toward zero: 1500 / 4 = 375,
// 100 / 3 = 33, -7 / 2 = -3; zero games gives 0 without dividing.
TEST(PlayerFile, RatingTruncatesAndNeverDividesByZero) {
    const struct {
        int games, money, rating;
    } rows[] = {{4, 1500, 375}, {3, 100, 33}, {1, 0, 0}, {0, 5000, 0}, {2, -7, -3}};
    for (const auto& row : rows) {
        EXPECT_EQ(ratingOf(static_cast<std::uint16_t>(row.games + 26), row.money + 26), row.rating)
            << row.games << " games, " << row.money << " roubles";
    }
    // A file with Games = 26 (no games) loads with rating 0.
    const auto noGames = decodePlayerFile("Zed", encodePlayerFile(player("Zed", 0, 5000, "")));
    ASSERT_TRUE(noGames);
    EXPECT_EQ(noGames->Rating, 0);
}

TEST(PlayerFile, NamesThatCannotBeFileNames) {
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "tab\there", "bell\a", "\x98"})
        EXPECT_FALSE(isStorablePlayerName(bad)) << bad;
    // Each 0xFF byte becomes two bytes in a UTF-8 file name, 252 in all.
    EXPECT_FALSE(isStorablePlayerName(std::string(126, '\xFF'))) << "too long in UTF-8";
    // Dots are refused only as the whole name; "...x" is accepted.
    for (const char* good : {"Ann", "...x", "Михаил", "Мария", "эхо", "Ёжик 2"})
        EXPECT_TRUE(isStorablePlayerName(cp1251(good))) << good;
}

} // namespace
} // namespace kv
