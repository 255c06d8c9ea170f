// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/file_io.h"
#include "data/text_encoding.h"
#include "records/player_table.h"
#include "records/rating.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

namespace fs = std::filesystem;
const fs::path kHandMade = fs::path(KV_TEST_DATA) / "players";

std::string cp1251(std::string_view utf8) {
    return *utf8ToCp1251(utf8);
}

void copyHandMadePlayers(const fs::path& to) {
    for (const char* name : {"Михаил.ply", "Мария.ply", "Аэлита.ply", "Ann.ply"})
        fs::copy_file(kHandMade / name, to / name);
}

// Files load in name order; rejected files leave no gap and stay on disk untouched.
TEST(PlayerTable, LoadsValidFilesInNameOrder) {
    TempFolder folder;
    copyHandMadePlayers(folder.path());
    fs::copy_file(kHandMade / "Ann.ply", folder.path() / "Bob.ply"); // renamed: invalid
    folder.write("zed.txt", "not a player file");
    PlayerTable table(folder.path());
    table.loadplyinfo();
    ASSERT_EQ(table.count(), 4u);
    EXPECT_EQ(table.names(), (std::vector<std::string>{"Ann", cp1251("Аэлита"), cp1251("Мария"),
                                                       cp1251("Михаил")}));
    EXPECT_EQ(table.find(cp1251("Мария")), 3u);
    EXPECT_EQ(table.find("ann"), std::nullopt) << "names match exactly";
    EXPECT_EQ(table.at(4).Money, 1526);
    EXPECT_EQ(readFileBytes(folder.path() / "Bob.ply"), readFileBytes(kHandMade / "Ann.ply"));

    PlayerTable empty(folder.path() / "missing");
    empty.loadplyinfo();
    EXPECT_EQ(empty.count(), 0u);
    EXPECT_FALSE(fs::exists(folder.path() / "missing")) << "the folder is never created";
}

// Changes are saved at once, and the file reads back as the same account.
TEST(PlayerTable, CreatesAndSavesPlayers) {
    TempFolder folder;
    PlayerTable table(folder.path());
    const auto created = table.create(cp1251("эхо"), cp1251("тайна"));
    ASSERT_TRUE(std::holds_alternative<std::size_t>(created));
    const std::size_t index = std::get<std::size_t>(created);
    EXPECT_EQ(table.at(index).Games, 27);
    EXPECT_EQ(table.at(index).Money, 26);
    EXPECT_TRUE(fs::exists(folder.path() / "эхо.ply")) << "file names are UTF-8";

    EXPECT_TRUE(table.recordWinnings(index, 1500));
    EXPECT_TRUE(table.recordGameStart(index));
    EXPECT_TRUE(table.recordPurchase(index, 500));
    EXPECT_EQ(table.at(index).Rating, 750) << "a purchase leaves the rating for the next game";

    PlayerTable reloaded(folder.path());
    reloaded.loadplyinfo();
    ASSERT_EQ(reloaded.count(), 1u);
    PlayerRecord expected = table.at(index);
    expected.Rating = 500;
    EXPECT_EQ(reloaded.at(1), expected);
}

TEST(PlayerTable, RefusesUnstorableNamesAndWritesNothing) {
    TempFolder folder;
    PlayerTable table(folder.path());
    for (const char* bad : {"a/b", "..", "x\\y", "line\nbreak"}) {
        const auto created = table.create(bad, "");
        ASSERT_TRUE(std::holds_alternative<std::string_view>(created)) << bad;
        EXPECT_EQ(std::get<std::string_view>(created), PlayerTable::kUnstorableNameText);
    }
    EXPECT_EQ(table.count(), 0u);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// A read-only file (no write permission bit) is never replaced, not even by a rename.
TEST(PlayerTable, ReadOnlyFilesAreNotReplaced) {
    TempFolder folder;
    copyHandMadePlayers(folder.path());
    const fs::path ann = folder.path() / "Ann.ply";
    fs::permissions(ann, fs::perms::owner_read);
    PlayerTable table(folder.path());
    table.loadplyinfo();
    EXPECT_FALSE(table.recordWinnings(*table.find("Ann"), 100));
    EXPECT_EQ(table.at(*table.find("Ann")).Money, 64126) << "the change holds for this run";
    EXPECT_EQ(readFileBytes(ann), readFileBytes(kHandMade / "Ann.ply"));

    const std::size_t mary = *table.find(cp1251("Мария"));
    EXPECT_TRUE(table.saveply(mary));
    EXPECT_EQ(readFileBytes(folder.path() / "Мария.ply"), readFileBytes(kHandMade / "Мария.ply"))
        << "an unchanged account is written back byte for byte";
}

// The table holds 1000 players: loading skips further files, creating beyond is refused.
TEST(PlayerTable, HoldsAtMostAThousandPlayers) {
    TempFolder folder;
    for (int i = 0; i < 1001; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%04d", i);
        PlayerRecord p{name, "", 27, 26, 0};
        folder.write(std::string(name) + ".ply", encodePlayerFile(p));
    }
    PlayerTable table(folder.path());
    table.loadplyinfo();
    EXPECT_EQ(table.count(), PlayerTable::kCapacity);
    EXPECT_EQ(table.at(1000).Name, "p0999");
    const auto refused = table.create("newcomer", "");
    ASSERT_TRUE(std::holds_alternative<std::string_view>(refused));
    EXPECT_EQ(std::get<std::string_view>(refused), PlayerTable::kTableFullText);
    EXPECT_FALSE(fs::exists(folder.path() / "newcomer.ply"));
}

// Highest rating first; ties in table order; with no rating above 0, table order.
TEST(Rating, BestTwelveAndTheirTexts) {
    TempFolder folder;
    const struct {
        const char* name;
        int games, money;
    } players[] = {{"a", 1, 0},   {"b", 2, 1000}, {"c", 1, 500}, {"d", 4, 2000}, {"e", 1, 0},
                   {"f", 1, 100}, {"g", 1, 200},  {"h", 1, 300}, {"i", 1, 400},  {"j", 1, 600},
                   {"k", 1, 700}, {"l", 1, 800},  {"m", 1, 900}, {"n", 1, 50}};
    for (const auto& p : players) {
        const auto games = static_cast<std::uint16_t>(p.games + 26);
        folder.write(std::string(p.name) + ".ply",
                     encodePlayerFile({p.name, "", games, p.money + 26, 0}));
    }
    PlayerTable table(folder.path());
    table.loadplyinfo();
    std::string order;
    for (const std::size_t index : bestPlayers(table))
        order += table.at(index).Name;
    EXPECT_EQ(order, "mlkjbcdihgfn") << "b, c and d all rate 500: table order";

    std::string all;
    for (const std::size_t index : bestPlayers(table, 20))
        all += table.at(index).Name;
    EXPECT_EQ(all, "mlkjbcdihgfnae");

    const struct {
        std::int32_t rating;
        const char* text;
    } texts[] = {
        {500, "0.050"},   {1000000, "100.000"},    {0, "0.000"}, {5, "0.001"}, {4, "0.000"},
        {-500, "-0.050"}, {123456789, "12345.679"}};
    for (const auto& row : texts)
        EXPECT_EQ(ratingText(row.rating), row.text) << row.rating;
}

} // namespace
} // namespace kv
