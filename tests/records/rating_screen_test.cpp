// SPDX-License-Identifier: GPL-3.0-or-later
// The rating screen through the real widgets: the columns show the ranking of the player table.
#include "shell_fixture.h"

#include "records/rating.h"
#include "records/rating_screen.h"
#include "ui/qt_text.h"
#include "ui/table_column.h"

#include <QLabel>
#include <QTest>

namespace kv::test {
namespace {

QStringList linesOf(QLabel* column) {
    return static_cast<TableColumn*>(column)->lines();
}

class RatingScreenTest : public ShellTest {
protected:
    void SetUp() override {
        writeBase("a.vbf");
        writePictureArchive();
        writeSoundArchive({"in.wav", "out.wav", "klick.wav"});
    }

    // From the menu, as the player goes: the first activation reads the player files.
    void openRating() {
        startToMenu();
        menu().formActivate();
        QTest::keyClick(&menu(), Qt::Key_R);
        ASSERT_EQ(shell->host().current(), &rating());
    }

    RatingScreen& rating() { return shell->rating(); }
};

// The four columns hold, line by line, the players the ranking picks, with games and money
// without the bias and the rating as its text; every line ends in a carriage return.
TEST_F(RatingScreenTest, ColumnsShowTheRanking) {
    const struct {
        const char* name;
        int games, money;
    } players[] = {{"Аня", 1, 0},    {"Борис", 2, 1000},   {"Вера", 1, 500},  {"Глеб", 4, 2000},
                   {"Дина", 1, 0},   {"Егор", 1, 100},     {"Жанна", 1, 200}, {"Зоя", 1, 300},
                   {"Иван", 1, 400}, {"Кира", 3, 1000000}, {"Лев", 1, 700},   {"Мила", 1, 800},
                   {"Нина", 1, 900}, {"Олег", 7, 12345}};
    for (const auto& p : players)
        writePlayer(QString::fromUtf8(p.name), p.games, p.money);
    openRating();

    const PlayerTable& table = *app.players;
    QStringList names, games, money, ratings;
    for (const std::size_t index : bestPlayers(table)) {
        const PlayerRecord& p = table.at(index);
        names << fromCp1251(p.Name);
        games << QString::number(p.Games - PlayerValueBias);
        money << QString::number(p.Money - PlayerValueBias);
        ratings << QString::fromStdString(ratingText(p.Rating));
    }
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(linesOf(rating().r_name), names);
    EXPECT_EQ(linesOf(rating().r_game), games);
    EXPECT_EQ(linesOf(rating().r_summ), money);
    EXPECT_EQ(linesOf(rating().r_rei), ratings);
    EXPECT_EQ(names.first(), "Кира");
    EXPECT_EQ(ratings.first(), "33.333");
    EXPECT_TRUE(rating().r_game->text().endsWith('\r'));
    EXPECT_EQ(rating().r_name->text().count('\r'), 12);
    EXPECT_EQ(rating().Label7->text(), "1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12");
}

// No players: empty columns under the twelve row numbers. The list is rebuilt at every display.
TEST_F(RatingScreenTest, RebuiltAtEveryDisplay) {
    openRating();
    for (QLabel* column : {rating().r_name, rating().r_game, rating().r_summ, rating().r_rei})
        EXPECT_TRUE(column->text().isEmpty()) << column->objectName().toStdString();
    EXPECT_EQ(linesOf(rating().Label7).size(), 12);

    QTest::keyClick(&rating(), Qt::Key_Escape);
    ASSERT_EQ(shell->host().current(), &menu());
    const auto created = app.players->create(*toCp1251("Новичок"), "");
    ASSERT_TRUE(std::holds_alternative<std::size_t>(created));
    QTest::keyClick(&menu(), Qt::Key_R);
    EXPECT_EQ(linesOf(rating().r_name), QStringList{"Новичок"});
    EXPECT_EQ(linesOf(rating().r_game), QStringList{"1"});
    EXPECT_EQ(linesOf(rating().r_summ), QStringList{"0"});
    EXPECT_EQ(linesOf(rating().r_rei), QStringList{"0.000"});
}

} // namespace
} // namespace kv::test
