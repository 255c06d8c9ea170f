// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/file_io.h"
#include "data/text_encoding.h"
#include "records/player_table.h"
#include "records/rating.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace kv {
namespace {

namespace fs = std::filesystem;
const fs::path kHandMade = fs::path(KV_TEST_DATA) / "players";

std::string cp1251(std::string_view utf8) {
    return *utf8ToCp1251(utf8);
}

// Copies the four valid hand-made players under their UTF-8 file names.
void copyHandMadePlayers(const fs::path& to) {
    for (const char* name : {"Михаил.ply", "Мария.ply", "Аэлита.ply", "Ann.ply"})
        fs::copy_file(kHandMade / name, to / name);
}

// Files load in name order; rejected files leave no gap and stay on disk untouched.
TEST(PlayerTable, LoadsValidFilesInNameOrder) {
    TempFolder folder;
    copyHandMadePlayers(folder.path());
    // Ann's bytes do not decode under the name Bob, and zed.txt is no player file, so neither is
    // loaded nor changed.
    fs::copy_file(kHandMade / "Ann.ply", folder.path() / "Bob.ply"); // renamed: invalid
    folder.write("zed.txt", "not a player file");
    PlayerTable table(folder.path());
    table.loadPlayers();
    // Indices start at 1: Ann 1, Аэлита 2, Мария 3, Михаил 4, whose 1500 roubles read as the
    // stored 1526.
    ASSERT_EQ(table.count(), 4u);
    EXPECT_EQ(table.names(), (std::vector<std::string>{"Ann", cp1251("Аэлита"), cp1251("Мария"),
                                                       cp1251("Михаил")}));
    EXPECT_EQ(table.find(cp1251("Мария")), 3u);
    EXPECT_EQ(table.find("ann"), std::nullopt) << "names match exactly";
    EXPECT_EQ(table.at(4).Money, 1526);
    EXPECT_EQ(readFileBytes(folder.path() / "Bob.ply"), readFileBytes(kHandMade / "Ann.ply"));

    // A missing folder loads as an empty table and is not created.
    PlayerTable empty(folder.path() / "missing");
    empty.loadPlayers();
    EXPECT_EQ(empty.count(), 0u);
    EXPECT_FALSE(fs::exists(folder.path() / "missing")) << "the folder is never created";
}

// Changes are saved at once, and the file reads back as the same account.
TEST(PlayerTable, CreatesAndSavesPlayers) {
    TempFolder folder;
    PlayerTable table(folder.path());
    // A new player starts with stored Games 27 and Money 26, one game and no money once the bias
    // of 26 is taken off.
    const auto created = table.create(cp1251("эхо"), cp1251("тайна"));
    ASSERT_TRUE(std::holds_alternative<std::size_t>(created));
    const std::size_t index = std::get<std::size_t>(created);
    EXPECT_EQ(table.at(index).Games, 27);
    EXPECT_EQ(table.at(index).Money, 26);
    EXPECT_TRUE(fs::exists(folder.path() / "эхо.ply")) << "file names are UTF-8";

    // 1500 won, a second game and 500 spent leave 28 games and 1026 money: (1026 - 26) / (28 - 26)
    // = 500.
    EXPECT_TRUE(table.recordWinnings(index, 1500));
    EXPECT_TRUE(table.recordGameStart(index));
    EXPECT_TRUE(table.recordPurchase(index, 500));
    EXPECT_EQ(table.at(index).Rating, 500) << "money per game, the purchase taken off";

    PlayerTable reloaded(folder.path());
    reloaded.loadPlayers();
    ASSERT_EQ(reloaded.count(), 1u);
    EXPECT_EQ(reloaded.at(1), table.at(index)) << "the rating read back is the one shown";
}

// The sign-in lists show the players in name order, newcomers among them.
TEST(PlayerTable, NamesInNameOrderTakeNewPlayersIn) {
    TempFolder folder;
    copyHandMadePlayers(folder.path());
    PlayerTable table(folder.path());
    table.loadPlayers();
    // create appends, so names() keeps table order while namesInNameOrder sorts without regard to
    // case: "aaron" before "Ann", lowercase "борис" between "Аэлита" and "Мария", Latin before
    // Cyrillic.
    table.create(cp1251("борис"), "");
    table.create("aaron", "");
    EXPECT_EQ(table.names().back(), "aaron") << "new players are appended to the table";
    EXPECT_EQ(namesInNameOrder(table),
              (std::vector<std::string>{"aaron", "Ann", cp1251("Аэлита"), cp1251("борис"),
                                        cp1251("Мария"), cp1251("Михаил")}));
}

TEST(PlayerTable, RefusesUnstorableNamesAndWritesNothing) {
    TempFolder folder;
    PlayerTable table(folder.path());
    // Each name is refused before any file is written, so the folder stays empty.
    for (const char* bad : {"a/b", "..", "x\\y", "line\nbreak"}) {
        const auto created = table.create(bad, "");
        ASSERT_TRUE(std::holds_alternative<NewNameRefusal>(created)) << bad;
        EXPECT_EQ(std::get<NewNameRefusal>(created), NewNameRefusal::Unstorable);
    }
    EXPECT_EQ(table.count(), 0u);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// Whatever lies under a new name's file name and did not load is somebody's account: the name
// is refused, and the file is never overwritten.
TEST(PlayerTable, AFileTheTableCannotReadIsNeverTakenOver) {
    const std::string ann = *readFileBytes(kHandMade / "Ann.ply");
    // Stored values as a file holds them: 30 games and 5026 money.
    const std::string bobs = encodePlayerFile({"Bob", "secret", 30, 5026, 0});
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } rows[] = {
        {"a truncated file",
         [&](const fs::path& bob) { std::ofstream(bob) << bobs.substr(0, bobs.size() - 3); }},
        {"an empty file", [](const fs::path& bob) { std::ofstream{bob}; }},
        {"another player's file", [&](const fs::path& bob) { std::ofstream(bob) << ann; }},
        {"a link to itself", [](const fs::path& bob) { fs::create_symlink("Bob.ply", bob); }},
        {"a link to nothing", [](const fs::path& bob) { fs::create_symlink("gone", bob); }},
        {"a folder", [](const fs::path& bob) { fs::create_directory(bob); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        const fs::path bob = folder.path() / "Bob.ply";
        row.make(bob);
        // symlink_status does not follow links, so the link itself is checked as well as plain
        // files; the bytes are read before the table touches anything.
        const auto before = fs::symlink_status(bob).type();
        const auto bytes = readFileBytes(bob);
        PlayerTable table(folder.path());
        table.loadPlayers();
        ASSERT_EQ(table.count(), 0u);
        // The refusal comes from the file Bob.ply and not the name: "Bobby" has no file and is
        // accepted.
        EXPECT_EQ(table.refusalForNewName("Bob"), NewNameRefusal::UnreadableFile);
        const auto created = table.create("Bob", "");
        ASSERT_TRUE(std::holds_alternative<NewNameRefusal>(created));
        EXPECT_EQ(std::get<NewNameRefusal>(created), NewNameRefusal::UnreadableFile);
        EXPECT_EQ(table.count(), 0u);
        EXPECT_EQ(fs::symlink_status(bob).type(), before);
        EXPECT_EQ(readFileBytes(bob), bytes) << "left as it was";
        EXPECT_EQ(table.refusalForNewName("Bobby"), NewNameRefusal::None);
    }
}

// A name is refused by its length when its file, or the temporary file that saving writes
// first, could not be created; a name just short enough is saved and reads back.
TEST(PlayerTable, NamesTooLongForTheirFilesAreRefusedForTheirLength) {
    TempFolder folder;
    PlayerTable table(folder.path());
    // Taking off the four bytes of ".ply" leaves the longest player name whose files can still be
    // written.
    const std::size_t longest = longestReplaceableName(folder.path()) - 4; // less ".ply"
    // Windows-1251 holds this letter in one byte, so longest / 2 of them give a UTF-8 file name as
    // long as longest Latin letters.
    const std::string cyrillicLetter = cp1251("ж"); // two bytes in a UTF-8 file name
    const struct {
        std::string name;
        NewNameRefusal refusal;
    } rows[] = {
        {std::string(longest, 'a'), NewNameRefusal::None},
        {std::string(longest / 2, cyrillicLetter[0]), NewNameRefusal::None},
        {std::string(longest + 1, 'b'), NewNameRefusal::TooLong},
        {std::string(longest / 2 + 1, cyrillicLetter[0]), NewNameRefusal::TooLong},
        {std::string(240, 'c'), NewNameRefusal::TooLong}, // its file fits, its temporary not
        {std::string(252, 'd'), NewNameRefusal::TooLong}, // not even its file fits
        {std::string(300, 'e') + "/", NewNameRefusal::TooLong},
    };
    // Each row checks the query and create alike; a refused name returns the same reason from
    // both, an accepted one must also save.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name.size());
        EXPECT_EQ(table.refusalForNewName(row.name), row.refusal);
        const auto created = table.create(row.name, "");
        if (row.refusal != NewNameRefusal::None) {
            EXPECT_EQ(std::get<NewNameRefusal>(created), row.refusal);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<std::size_t>(created));
        EXPECT_TRUE(table.recordWinnings(std::get<std::size_t>(created), 100)) << "saved";
    }
    // Only the two accepted rows left files, and no temporary file stayed behind.
    PlayerTable reloaded(folder.path());
    reloaded.loadPlayers();
    EXPECT_EQ(reloaded.count(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2)
        << "nothing else was written";
}

// Money stops at the largest sum the file can hold beside the game count (their sum must stay
// a 32-bit number), so an account near it still reads back; one rouble more would not.
TEST(PlayerTable, MoneyStopsWhereThePlayerFileStillReadsBack) {
    TempFolder folder;
    // The largest money whose sum with the game count still fits in 32 bits, so one more game
    // lowers it by one.
    const std::int32_t largest = largestStorableMoney(27);
    folder.write("Krez.ply", encodePlayerFile({"Krez", "", 27, largest - 50, 0}));
    PlayerTable table(folder.path());
    table.loadPlayers();
    const std::size_t krez = *table.find("Krez");
    // Winnings past the limit stop at it instead of making a file that would not read back.
    EXPECT_TRUE(table.recordWinnings(krez, 1000000));
    EXPECT_EQ(table.at(krez).Money, largest);
    EXPECT_TRUE(table.recordGameStart(krez));
    EXPECT_EQ(table.at(krez).Money, largestStorableMoney(28)) << "a game more, a rouble less";
    PlayerTable reloaded(folder.path());
    reloaded.loadPlayers();
    ASSERT_EQ(reloaded.count(), 1u);
    EXPECT_EQ(reloaded.at(1), table.at(krez));

    // With 28 games the decoder accepts largest - 1, which is largestStorableMoney(28), and
    // refuses largest.
    EXPECT_TRUE(decodePlayerFile("Krez", encodePlayerFile({"Krez", "", 28, largest - 1, 0})));
    EXPECT_FALSE(decodePlayerFile("Krez", encodePlayerFile({"Krez", "", 28, largest, 0})))
        << "the reader's own limit";
}

// A read-only file (no write permission bit) is never replaced, not even by a rename.
TEST(PlayerTable, ReadOnlyFilesAreNotReplaced) {
    TempFolder folder;
    copyHandMadePlayers(folder.path());
    const fs::path ann = folder.path() / "Ann.ply";
    // Only the owner read bit is left.
    fs::permissions(ann, fs::perms::owner_read);
    PlayerTable table(folder.path());
    table.loadPlayers();
    // The save fails, yet the record in memory takes the change: 64026 + 100 = 64126, then a
    // purchase of 26 gives 64100.
    EXPECT_FALSE(table.recordWinnings(*table.find("Ann"), 100));
    EXPECT_EQ(table.at(*table.find("Ann")).Money, 64126) << "the change holds for this run";
    std::string reason;
    EXPECT_FALSE(table.recordPurchase(*table.find("Ann"), 26, &reason));
    EXPECT_EQ(table.at(*table.find("Ann")).Money, 64100);
    EXPECT_FALSE(reason.empty()) << "a failed save says why";
    EXPECT_EQ(readFileBytes(ann), readFileBytes(kHandMade / "Ann.ply"));

    const std::size_t mary = *table.find(cp1251("Мария"));
    // Мария's untouched record re-encodes byte for byte, so saving it leaves the file as it was.
    EXPECT_TRUE(table.savePlayerFile(mary));
    EXPECT_EQ(readFileBytes(folder.path() / "Мария.ply"), readFileBytes(kHandMade / "Мария.ply"))
        << "an unchanged account is written back byte for byte";
}

// The table holds 1000 players: loading skips further files, creating beyond is refused.
TEST(PlayerTable, HoldsAtMostAThousandPlayers) {
    TempFolder folder;
    // Writes p0000 to p1000, 1001 files; the zero padding makes name order number order.
    for (int i = 0; i < 1001; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%04d", i);
        PlayerRecord p{name, "", 27, 26, 0};
        folder.write(std::string(name) + ".ply", encodePlayerFile(p));
    }
    PlayerTable table(folder.path());
    table.loadPlayers();
    // Loading stops at the capacity in name order, so p1000 is skipped and index 1000 holds p0999.
    EXPECT_EQ(table.count(), PlayerTable::kCapacity);
    EXPECT_EQ(table.at(1000).Name, "p0999");
    const auto refused = table.create("newcomer", "");
    ASSERT_TRUE(std::holds_alternative<NewNameRefusal>(refused));
    EXPECT_EQ(std::get<NewNameRefusal>(refused), NewNameRefusal::TableFull);
    // A refused creation leaves no file behind.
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
    table.loadPlayers();
    std::string order;
    // Twelve indices by default: m 900 down to j 600, then b (1000 / 2), c (500 / 1) and d (2000 /
    // 4) all at 500 in table order, i 400 down to f 100, n 50; a and e, rated 0, miss the twelve.
    for (const std::size_t index : bestPlayers(table))
        order += table.at(index).Name;
    EXPECT_EQ(order, "mlkjbcdihgfn") << "b, c and d all rate 500: table order";

    std::string all;
    // With room for 20, the two players rated 0 follow in table order.
    for (const std::size_t index : bestPlayers(table, 20))
        all += table.at(index).Name;
    EXPECT_EQ(all, "mlkjbcdihgfnae");

    const struct {
        std::int32_t rating;
        const char* text;
    } texts[] = {
        {500, "0.050"},   {1000000, "100.000"},    {0, "0.000"}, {5, "0.001"}, {4, "0.000"},
        {-500, "-0.050"}, {123456789, "12345.679"}};
    // Ratings show in ten-thousandths rounded to three places: 500 is 0.050, 5 rounds up to 0.001,
    // 4 down to 0.000, 123456789 to 12345.679.
    for (const auto& row : texts)
        EXPECT_EQ(ratingText(row.rating), row.text) << row.rating;
}

} // namespace
} // namespace kv
