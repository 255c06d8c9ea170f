// SPDX-License-Identifier: GPL-3.0-or-later
// Games under strain: fields of the largest size a base can hold, and hundreds of games of
// random play, with keys and clicks thrown in while the sequences run. Whatever happens, the
// player files hold exactly what the games won.
#include "game_screen_fixture.h"

#include "data/random_source.h"
#include "game/money_ladder.h"
#include "records/player_table.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <random>

namespace kv::test {
namespace {

constexpr std::size_t kLongestField = 65535;

// A text of exactly kLongestField characters that starts with `head`.
std::string longest(const std::string& head) {
    std::string text = head + " ";
    text.resize(kLongestField, '\xFF'); // «я» in Windows-1251
    return text;
}

using GameEnduranceTest = GameScreenTest;

TEST_F(GameEnduranceTest, FieldsOfTheLargestSizeArePlayedThroughToTheMillion) {
    // Every text of the base is 65,535 characters long; the screen shows them whole and the
    // game runs to its end as with short ones.
    QuestionBase base;
    base.key = "Long key";
    for (int level = 1; level <= 15; ++level) {
        QuestionRecord q = cyclingQuestions()[static_cast<std::size_t>(level - 1)];
        for (std::string* text : {&q.Question, &q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD})
            *text = longest(*text);
        q.QuestionFontSize = q.AnswerFontSize = 14;
        base.levels[static_cast<std::size_t>(level - 1)] = {q};
    }
    writeFile("data/game.vbf", QByteArray::fromStdString(writeQuestionBase(base)));
    const QuestionBaseCount count = countQuestionBases(app.folders.baseFolders());
    EXPECT_EQ(count.totalQuestions, 15) << "start-up counts it";
    EXPECT_TRUE(count.errors.empty());
    openGame("Иван");
    startGame();
    EXPECT_EQ(game().questionLabel->text().size(), qsizetype(kLongestField));
    EXPECT_TRUE(game().questionLabel->text().startsWith("Q1 я"));
    for (SkinButton* answer : game().answerLabels())
        EXPECT_EQ(answer->text().size(), qsizetype(kLongestField));
    QTest::keyClick(&game(), Qt::Key_F4); // the friend quotes an answer
    EXPECT_GT(host().size(), qsizetype(kLongestField));
    climbTo(15);
    choose(rightSlot());
    EXPECT_EQ(account("Иван").Money - PlayerValueBias, 1000000);
    EXPECT_TRUE(isIdle());
}

// How many games the soak plays and from which seed: KV_SOAK_GAMES and KV_SOAK_SEED override
// the suite's short run (scripts/soak.sh runs the long one).
int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The money of the ladder's rows and the safe sum kept by a wrong answer, as a player reckons
// them, not as the screen's code does.
constexpr int kLadder[16] = {0,    100,   200,   300,   500,    1000,   2000,   4000,
                             8000, 16000, 32000, 64000, 125000, 250000, 500000, 1000000};
int safeSumAt(int level) {
    return level > 10 ? 32000 : level > 5 ? 1000 : 0;
}

class GameSoakTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        const int seed = fromEnvironment("KV_SOAK_SEED", 20261213);
        moves.seed(static_cast<std::uint32_t>(seed));
        draws = std::make_unique<SeededRandom>(static_cast<std::uint64_t>(seed));
        app.random = draws.get(); // doubts, phrases and lifelines drawn as in the program
        pause.duringEachPause = [this] { meddle(); };
        menu().activate();
    }

    bool chance(double p) { return std::bernoulli_distribution(p)(moves); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(moves); }

    bool onGameScreen() { return shell->host().current() == &game(); }
    bool gameRunning() { return onGameScreen() && !game().nameBox->isEnabled(); }
    // The level of the question on screen, read from its text ("Q7").
    int levelShown() { return game().questionLabel->text().mid(1).toInt(); }

    // Something the player may do at any moment; while a sequence runs it must change nothing.
    void meddle() {
        if (!onGameScreen() || !chance(0.3)) return;
        static const Qt::Key keys[] = {Qt::Key_A,    Qt::Key_B,  Qt::Key_C,      Qt::Key_D,
                                       Qt::Key_1,    Qt::Key_4,  Qt::Key_F2,     Qt::Key_F3,
                                       Qt::Key_F4,   Qt::Key_F5, Qt::Key_Escape, Qt::Key_Return,
                                       Qt::Key_Space};
        QWidget* const targets[] = {game().answerLabels()[0], game().answerLabels()[3],
                                    game().backButton,        game().takeMoneyButton,
                                    game().startButton,       game().fiftyFiftyButton,
                                    game().audienceButton,    game().phoneButton};
        if (chance(0.5))
            QTest::keyClick(&game(), keys[pick(std::size(keys))]);
        else
            QTest::mouseClick(targets[pick(std::size(targets))], Qt::LeftButton);
    }

    // Chooses an answer by mouse, letter or digit.
    void chooseSlot(int slot) {
        switch (pick(3)) {
        case 0:
            QTest::mouseClick(game().answerLabels()[slot], Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(&game(), Qt::Key(Qt::Key_A + slot));
            break;
        default:
            QTest::keyClick(&game(), Qt::Key(Qt::Key_1 + slot));
        }
    }

    // Answers: the first choice the host may hold back, the same choice again is final.
    void answer(int slot) {
        const int level = levelShown();
        chooseSlot(slot);
        if (gameRunning() && levelShown() == level && !moneyTaken) chooseSlot(slot);
    }

    // Plays one game from the sign-in to its end or to leaving; what it won.
    int playOneGame(const QString& player) {
        if (!onGameScreen()) QTest::keyClick(&menu(), Qt::Key_Return);
        game().nameBox->setEditText(player);
        QTest::keyClick(&game(), Qt::Key_Return);
        moneyTaken = false;
        bool fiftyUsed = false, phoneUsed = false, audienceUsed = false;
        int won = 0;
        ending = nullptr;
        for (int turn = 0; gameRunning(); ++turn) {
            if (turn > 100) {
                ADD_FAILURE() << "the game does not end";
                return won;
            }
            const int level = levelShown();
            const int right = (level - 1) % 4;
            const int move = pick(20);
            if (move == 0) { // leaves; what was taken stays booked
                QTest::keyClick(&game(), Qt::Key_Escape);
                ending = "left";
            } else if (move == 1 && !moneyTaken) {
                QTest::keyClick(&game(), Qt::Key_F2);
                won = kLadder[level - 1];
                moneyTaken = true;
                ending = "took the money";
            } else if (move == 2 && !fiftyUsed) {
                QTest::keyClick(&game(), Qt::Key_F3);
                fiftyUsed = true;
            } else if (move == 3 && !phoneUsed) {
                QTest::keyClick(&game(), Qt::Key_F4);
                phoneUsed = true;
            } else if (move == 4 && !audienceUsed) {
                QTest::keyClick(&game(), Qt::Key_F5);
                audienceUsed = true;
            } else if (move <= 6) { // a wrong answer among those still shown
                std::vector<int> wrong;
                for (int slot = 0; slot < 4; ++slot) {
                    if (slot != right && !game().answerLabels()[slot]->text().isEmpty())
                        wrong.push_back(slot);
                }
                answer(wrong[static_cast<std::size_t>(pick(static_cast<int>(wrong.size())))]);
                if (!moneyTaken) {
                    won = safeSumAt(level);
                    ending = "answered wrong";
                }
            } else {
                answer(right);
                if (!moneyTaken && level == 15) {
                    won = kLadder[15];
                    ending = "won the million";
                }
            }
        }
        return won;
    }

    std::unique_ptr<SeededRandom> draws;
    std::mt19937 moves;
    bool moneyTaken = false;
    const char* ending = nullptr; // how the last game ended, for the figures
};

TEST_F(GameSoakTest, RandomPlayBooksExactlyWhatEachGameWon) {
    // Three players take turns. After every game the player's file holds his money before it
    // plus what that game won, and one game more.
    const int games = fromEnvironment("KV_SOAK_GAMES", 300);
    const QString players[] = {"Анна", "Борис", "Вера"};
    std::map<QString, std::pair<int, std::int64_t>> expected; // games, money
    std::int64_t total = 0;
    std::map<std::string, int> endings;
    for (int round = 1; round <= games; ++round) {
        const QString& player = players[pick(3)];
        const int won = playOneGame(player);
        auto& [gamesOf, moneyOf] = expected[player];
        ++gamesOf;
        moneyOf += won;
        total += won;
        ++endings[ending ? ending : "?"];
        const PlayerRecord record = account(player);
        ASSERT_EQ(record.Money - PlayerValueBias, moneyOf) << "game " << round;
        ASSERT_EQ(record.Games - PlayerValueBias, gamesOf) << "game " << round;
        // What the fakes keep would otherwise grow with every game.
        backend.calls.clear();
        backend.played.clear();
        pause.pauses.clear();
    }
    std::cout << "soak: " << games << " games, " << total << " roubles booked (";
    for (const auto& [how, count] : endings)
        std::cout << (how == endings.begin()->first ? "" : ", ") << how << " " << count;
    std::cout << ")\n";
}

} // namespace
} // namespace kv::test
