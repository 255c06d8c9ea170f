// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games played through the game screen: virtual-time pauses, steered draws, recorded
// sounds and real player files. The tests look at what the player sees and what is written.
#include "game_screen_fixture.h"

#include "data/question_base.h"
#include "game/game_screen.h"
#include "game_fixture.h"
#include "pause_recorder.h"
#include "records/player_table.h"
#include "ui/colour_value.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

#include <functional>

namespace kv::test {
namespace {

constexpr int kA = 0, kC = 2; // answer slots

const QString kSaveFailed = QStringLiteral(
    "Не удалось сохранить данные игрока. Проверьте, что папка игроков доступна для записи.");

// The draw counts of the rules: doubt rows for a right and a wrong click.
constexpr int kDoubtRight = 60;
constexpr int kDoubtWrong = 25;

void enterButton(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &event);
}

TEST_F(GameScreenTest, AMillionBooksTheTopPrizeAfterBothBanners) {
    // Fifteen right answers: a jingle per level, the ladder climbs, the top prize is booked.
    writePlayer("Иван", 2, 500);
    openGame("Иван");
    EXPECT_EQ(host(), "Здравствуйте Иван, можете начинать играть.");
    startGame();
    EXPECT_EQ(account("Иван").Games, 3 + PlayerValueBias) << "the game counts from its start";
    EXPECT_EQ(game().questionLabel->text(), "Q1");
    EXPECT_EQ(texts(), (QStringList{"1A", "1B", "1C", "1D"}));
    EXPECT_EQ(game().questionLabel->font().pixelSize(), 24) << "18 points at 96 dpi";
    climbTo(15);
    EXPECT_TRUE(played.contains("Effects true1.wav"));
    EXPECT_TRUE(played.contains("Effects true2.wav"));
    EXPECT_TRUE(played.contains("Effects true3.wav"));
    EXPECT_EQ(played.count("Effects true4.wav"), 2);
    EXPECT_TRUE(played.contains("Music fonmusic3.wav"));
    EXPECT_EQ(banners.last(), "*   500.000   *");
    banners.clear();
    choose(rightSlot());
    EXPECT_EQ(banners, (QStringList{"*   1.000.000   *", "Иван - МИЛЛИОНЕР"}));
    EXPECT_EQ(played.last(), "Effects begin.wav");
    const PlayerRecord ivan = account("Иван");
    EXPECT_EQ(ivan.Money - PlayerValueBias, 1000500);
    EXPECT_EQ(ivan.Games - PlayerValueBias, 3);
    EXPECT_TRUE(isIdle());
    EXPECT_EQ(game().startButton->tag(), 1) << "the next game may start";
}

TEST_F(GameScreenTest, AWrongAnswerBooksTheSafeSum) {
    // Levels 4, 9 and 15: nothing safe yet, 1.000 and 32.000 are kept.
    struct Row {
        int level;
        const char* banner;
        int booked;
    };
    const Row rows[] = {
        {4, "*   0   *", 0}, {9, "*   1.000   *", 1000}, {15, "*   32.000   *", 32000}};
    openGame("Анна");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        const int before = app.players->count() ? account("Анна").Money : PlayerValueBias;
        startGame();
        climbTo(row.level);
        banners.clear();
        const QString right = texts()[rightSlot()];
        choose(wrongSlot());
        EXPECT_EQ(banners.last(), row.banner);
        EXPECT_EQ(account("Анна").Money - before, row.booked);
        EXPECT_TRUE(played.contains("Effects false.wav"));
        EXPECT_TRUE(isIdle());
        for (int level = 1; level <= 15; ++level)
            EXPECT_FALSE(game().ladderAmounts[level]->autoFillBackground())
                << "row " << level << " idle";
    }
    EXPECT_EQ(account("Анна").Games - PlayerValueBias, 3);
}

TEST_F(GameScreenTest, TheHostNamesTheRightAnswerWhenTheGameIsLost) {
    openGame("Анна");
    startGame();
    QStringList said;
    pause.duringEachPause = [&] { said << host(); };
    choose(wrongSlot());
    EXPECT_EQ(said.first(), "Ваш ответ принят.");
    EXPECT_EQ(said.last(), "Неправильно! Ответ 1A.");
    EXPECT_EQ(host(), "Здравствуйте Анна, можете начинать играть.") << "the reset greets again";
}

TEST_F(GameScreenTest, TakingTheMoneyBooksItAtOnceAndTheRevealBooksNothing) {
    // At level 1 nothing is won yet; after level 7 the banner writes 4000 without a point.
    struct Row {
        int level;
        bool pickRight;
        const char* banner;
        int booked;
        const char* verdict;
    };
    const Row rows[] = {
        {1, false, "*   0   *", 0, "Вы правильно сделали, что взяли деньги!"},
        {8, true, "*   4000   *", 4000,
         "Вы бы ответили правильно! Но не расстраивайтесь, вы всё равно участник нашей игры!"},
        {8, false, "*   4000   *", 4000, "Вы правильно сделали, что взяли деньги!"},
    };
    openGame("Анна");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        startGame();
        climbTo(row.level);
        const int before = account("Анна").Money;
        banners.clear();
        QTest::keyClick(&game(), Qt::Key_F2);
        EXPECT_EQ(banners, QStringList{row.banner});
        EXPECT_EQ(account("Анна").Money - before, row.booked);
        EXPECT_EQ(game().questionLabel->text(), QString("Q%1").arg(row.level))
            << "the question is back";
        EXPECT_EQ(texts()[kA], QString("%1A").arg(row.level));
        EXPECT_EQ(game().takeMoneyButton->tag(), 0);
        QTest::keyClick(&game(), Qt::Key_F2); // cannot be taken twice
        EXPECT_EQ(account("Анна").Money - before, row.booked);
        choose(row.pickRight ? rightSlot() : wrongSlot());
        EXPECT_EQ(host(), "Здравствуйте Анна, можете начинать играть.");
        EXPECT_TRUE(isIdle());
        EXPECT_EQ(account("Анна").Money - before, row.booked) << "the reveal books nothing";
    }
}

// A player's file that cannot be written is never silent: the reason goes to stderr at each
// failed save, and when the game has ended the host's text says so, after the game's own texts
// (nothing said during the game hides it). The account keeps the changes for the run.
TEST_F(GameScreenTest, AFailedSaveIsToldWhenTheGameHasEnded) {
    struct Row {
        const char* how;
        std::function<void()> end;
        int booked;
    };
    const Row rows[] = {
        {"lost at level 1", [this] { choose(wrongSlot()); }, 0},
        {"money taken at level 3",
         [this] {
             climbTo(3);
             QTest::keyClick(&game(), Qt::Key_F2);
             choose(rightSlot());
         },
         200},
    };
    writePlayer("Иван", 2, 500);
    const QString file = programPath("players/Иван.ply");
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    const PlayerRecord before = account("Иван");
    openGame("Иван");
    const std::size_t ivan = *app.players->find(*toCp1251("Иван"));
    int games = 2, money = 500;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        QStringList said;
        pause.duringEachPause = [&] { said << host(); };
        testing::internal::CaptureStderr();
        startGame();
        row.end();
        const QString errors = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_EQ(host(), kSaveFailed);
        EXPECT_FALSE(said.contains(kSaveFailed)) << "not shown where the game talks over it";
        EXPECT_EQ(errors.count("the file of player Иван was not saved: the file is read-only"), 2)
            << "the start and the end of the game: " << errors.toStdString();
        EXPECT_TRUE(isIdle());
        games += 1;
        money += row.booked;
        EXPECT_EQ(app.players->at(ivan).Games - PlayerValueBias, games) << "kept in memory";
        EXPECT_EQ(app.players->at(ivan).Money - PlayerValueBias, money);
        EXPECT_EQ(account("Иван"), before) << "the file as it was";
        game().nameBox->setEditText("Ива"); // the player types again
        game().nameBox->setEditText("Иван");
        EXPECT_EQ(host(), "Здравствуйте Иван, можете начинать играть.");
    }
}

// A new player whose first file cannot be written plays all the same, stays in the lists for
// the run, and is told at the end of the game.
TEST_F(GameScreenTest, ANewPlayerWhoseFileCannotBeWrittenIsToldAtTheEnd) {
    openGame("Пётр");
    ASSERT_TRUE(QDir(programPath("players")).removeRecursively());
    testing::internal::CaptureStderr();
    startGame();
    EXPECT_EQ(game().session.level, 1) << "the game goes on";
    EXPECT_NE(host(), kSaveFailed);
    choose(wrongSlot());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(host(), kSaveFailed);
    EXPECT_THAT(errors, testing::HasSubstr("the file of player Пётр was not saved"));
    EXPECT_EQ(game().nameBox->findText("Пётр"), 0);
    ASSERT_TRUE(app.players->find(*toCp1251("Пётр")));
    EXPECT_EQ(app.players->at(*app.players->find(*toCp1251("Пётр"))).Games - PlayerValueBias, 1);
}

TEST_F(GameScreenTest, TheRevealSaysWhetherThePickWasRight) {
    openGame("Анна");
    startGame();
    climbTo(3);
    QTest::keyClick(&game(), Qt::Key_F2);
    QStringList said;
    pause.duringEachPause = [&] { said << host(); };
    choose(rightSlot());
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.first(),
              "Вы бы ответили правильно! Но не расстраивайтесь, вы всё равно участник нашей игры!");
    // The right answer blinked twelve times: 24 pauses of 0.2 s, then 3 s.
    EXPECT_EQ(pause.lengths().back(), 3);
}

TEST_F(GameScreenTest, LeavingMidGameCountsTheGameAndBooksNothing) {
    startFirstGame("Пётр", "тайна");
    climbTo(3);
    QTest::keyClick(&game(), Qt::Key_Escape);
    EXPECT_EQ(shell->host().current(), &menu());
    const PlayerRecord petr = account("Пётр");
    EXPECT_EQ(petr.Games - PlayerValueBias, 1);
    EXPECT_EQ(petr.Money - PlayerValueBias, 0);
    EXPECT_EQ(petr.Password, *toCp1251("тайна"));
    // Back on the game screen: the same name, now a known player, greeted without a password.
    QTest::keyClick(&menu(), Qt::Key_Return);
    EXPECT_EQ(game().nameBox->currentText(), "Пётр");
    EXPECT_TRUE(game().passwordBox->isHidden());
    EXPECT_TRUE(game().passwordBox->text().isEmpty());
    EXPECT_EQ(host(), "Здравствуйте Пётр, можете начинать играть.");
    EXPECT_TRUE(isIdle());
}

TEST_F(GameScreenTest, ABaseDamagedSinceStartUpEndsTheProgramWithStatusOne) {
    // The game cannot go on without its questions: the message, then the program's end,
    // cleaned up like the exit (no pause of the exit).
    std::vector<int> endings;
    QObject::connect(shell.get(), &Shell::programEnded,
                     [&endings](int status) { endings.push_back(status); });
    openGame("Пётр");
    writeFile("data/game.vbf", "not a question base");
    startGame();
    EXPECT_EQ(dialogs.messages,
              QStringList({QString::fromStdString(damagedBaseMessage("game.vbf"))}));
    EXPECT_EQ(endings, std::vector<int>{1});
    EXPECT_FALSE(QDir(app.assetFolder).exists());
    EXPECT_FALSE(shell->host().isVisible());
    EXPECT_FALSE(QFile::exists(programPath("players/Пётр.ply")));
}

TEST_F(GameScreenTest, AUsersBaseDamagedSinceStartUpIsLeftOutAndTheProgramGoesOn) {
    // A base of the user's own is named by its path and dropped; the game does not start and
    // counts nothing, and the next start draws from the bases left.
    std::vector<int> endings;
    QObject::connect(shell.get(), &Shell::programEnded,
                     [&endings](int status) { endings.push_back(status); });
    writeFile("mine/bought.vbf", "not a question base");
    const std::filesystem::path bought = programPath("mine/bought.vbf").toStdString();
    app.updates.insert(app.updates.begin(), BaseFile{bought, true}); // the draw takes the first
    openGame("Пётр");
    startGame();
    EXPECT_EQ(dialogs.messages, QStringList({QString::fromStdString(leftOutBaseMessage(bought))}));
    EXPECT_TRUE(endings.empty());
    EXPECT_TRUE(isIdle());
    EXPECT_FALSE(QFile::exists(programPath("players/Пётр.ply")));
    ASSERT_EQ(app.updates.size(), 1u);

    startGame();
    EXPECT_EQ(game().session.level, 1);
    EXPECT_TRUE(QFile::exists(programPath("players/Пётр.ply")));
}

TEST_F(GameScreenTest, TheStartButtonStaysDeadUntilTheGameEnds) {
    // The start empties the hidden password box; that edit must not wake the start button.
    startFirstGame("Пётр", "тайна");
    climbTo(3);
    QTest::keyClick(&game(), Qt::Key_Return);
    QTest::mouseClick(game().startButton, Qt::LeftButton);
    EXPECT_EQ(game().session.level, 3);
    EXPECT_EQ(game().startButton->tag(), 0);
    EXPECT_EQ(account("Пётр").Games - PlayerValueBias, 1);
    choose(wrongSlot());
    EXPECT_EQ(game().startButton->tag(), 1) << "the sign-in decides again after the game";
}

TEST_F(GameScreenTest, ANewPlayerIsGreetedAtTheResetAfterHisFirstGame) {
    openGame("Пётр");
    EXPECT_FALSE(game().passwordBox->isHidden());
    EXPECT_EQ(game().startButton->tag(), 1);
    startGame();
    EXPECT_TRUE(QFile::exists(programPath("players/Пётр.ply")));
    choose(wrongSlot());
    EXPECT_EQ(host(), "Здравствуйте Пётр, можете начинать играть.");
    EXPECT_TRUE(game().passwordBox->isHidden());
    EXPECT_EQ(game().nameBox->findText("Пётр"), 0) << "the name joined the list";
}

TEST_F(GameScreenTest, TheNameBoxDecidesTheStartButton) {
    // Empty, too short, refused for the files, then accepted.
    openGame("");
    EXPECT_EQ(host(), "Введите свое имя в окне имени пользователя или выберите существующее.");
    game().nameBox->setEditText("Ив");
    EXPECT_EQ(host(), "Ваше имя не должно быть менее трёх символов!");
    EXPECT_EQ(game().startButton->tag(), 0);
    game().nameBox->setEditText("a/b");
    EXPECT_EQ(game().startButton->tag(), 0);
    EXPECT_TRUE(host().contains("/")) << "the host says why";
    QTest::keyClick(&game(), Qt::Key_Return);
    EXPECT_EQ(game().session.level, 0) << "no game started";
    EXPECT_TRUE(QDir(programPath("players")).isEmpty());
    game().nameBox->setEditText("Ива");
    EXPECT_EQ(game().startButton->tag(), 1);
    EXPECT_TRUE(game().passwordBlinkRest.isActive()) << "the password box asks for attention";
    EXPECT_FALSE(game().nameBlinkRest.isActive());
}

TEST_F(GameScreenTest, AnAccountFileTheGameCannotReadIsNeverTakenOver) {
    // Боб's file lost its last bytes: Боб is not in the list, yet his name stays his.
    PlayerRecord bob;
    bob.Name = *toCp1251("Боб");
    bob.Password = "secret";
    const std::string file = encodePlayerFile(bob);
    writeFile("players/Боб.ply", QByteArray::fromStdString(file.substr(0, file.size() - 4)));
    openGame("Боб");
    EXPECT_EQ(host(), "Файл игрока с таким именем повреждён или не читается! Выберите другое имя.");
    EXPECT_EQ(game().startButton->tag(), 0);
    EXPECT_TRUE(game().passwordBox->isHidden());
    QTest::keyClick(&game(), Qt::Key_Return);
    EXPECT_EQ(game().session.level, 0) << "no game started";
    QFile kept(programPath("players/Боб.ply"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), file.substr(0, file.size() - 4));
}

TEST_F(GameScreenTest, ANameTooLongForItsFileIsRefusedForItsLength) {
    openGame(QString(240, QChar('x')));
    EXPECT_EQ(host(), "Такое длинное имя не сохранить! Выберите имя покороче.");
    EXPECT_EQ(game().startButton->tag(), 0);
}

TEST_F(GameScreenTest, NamesQuestionsAndAnswersAreShownAsTyped) {
    // Markup in a name (or a question) is text, never a heading or italics.
    writePlayer("<h1>BIG", 1, 0);
    openGame("<h1>BIG");
    EXPECT_EQ(host(), "Здравствуйте <h1>BIG, можете начинать играть.");
    startGame();
    for (QLabel* label :
         {static_cast<QLabel*>(game().hostText), static_cast<QLabel*>(game().questionLabel)})
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    for (SkinButton* answer : game().answerLabels())
        EXPECT_EQ(answer->textFormat(), Qt::PlainText);
}

TEST_F(GameScreenTest, WinningsNearTheLargestSumStillLeaveAReadableAccount) {
    // Money stops at the largest sum the file holds beside the game count, so the account
    // reads back after the game instead of vanishing.
    writePlayer("Крез", 1, largestStorableMoney(28) - PlayerValueBias - 50);
    openGame("Крез");
    startGame();
    climbTo(2);
    QTest::keyClick(&game(), Qt::Key_F2); // takes 100 roubles
    EXPECT_EQ(account("Крез").Money, largestStorableMoney(28));
    EXPECT_EQ(account("Крез").Games, 28);
}

TEST_F(GameScreenTest, TheHostDoubtsAFirstClickOnlyWhereMoneyCanBeLost) {
    // Levels 1, 6 and 11 follow a safe sum (or nothing won): the first click is taken at once.
    openGame("Иван");
    startGame();
    for (int level : {1, 6, 11}) {
        SCOPED_TRACE(level);
        climbTo(level);
        const auto drawsBefore = random.draws.size();
        QTest::mouseClick(game().answerLabels()[rightSlot()], Qt::LeftButton);
        EXPECT_EQ(game().session.level, level + 1);
        for (auto i = drawsBefore; i < random.draws.size(); ++i)
            EXPECT_NE(random.draws[i].first, kDoubtRight) << "no doubt drawn";
    }
}

TEST_F(GameScreenTest, TheDoubtHoldsTheFirstClickAndTheNextIsFinal) {
    struct Row {
        const char* name;
        int bound;
        int row;
        bool right;
        bool held;
        const char* phrase; // nullptr: the host's text stays
    };
    const Row rows[] = {
        {"loss named", kDoubtWrong, 2, false, true,
         "Иван, при неправильном ответе вы можете потерять100рублей!"},
        {"chosen answer quoted", kDoubtWrong, 4, false, true, "А почему вы выбрали ответ 2C?"},
        {"held silently", kDoubtRight, 11, true, true, nullptr},
        {"accepted at once", kDoubtWrong, 19, false, false, nullptr},
        {"accepted right", kDoubtRight, 19, true, false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (shell->host().current() != &game()) openGame("Иван");
        startGame();
        climbTo(2);
        const QString before = host();
        random.next(row.bound, row.row);
        const int slot = row.right ? rightSlot() : kC;
        QTest::mouseClick(game().answerLabels()[slot], Qt::LeftButton);
        if (row.held) {
            EXPECT_EQ(game().session.level, 2);
            EXPECT_EQ(host(), row.phrase ? QString(row.phrase) : before);
            EXPECT_EQ(game().answerLabels()[slot]->tag(), 1);
            // The held answer stays lit; a click on another answer is final.
            EXPECT_EQ(game().answerPanels()[slot]->image().pixelColor(100, 25),
                      colourFromValue(app.settings.ButtonEnter));
            QTest::mouseClick(game().answerLabels()[wrongSlot()], Qt::LeftButton);
        }
        EXPECT_TRUE(game().session.level != 2 || isIdle()) << "the click was taken";
        if (game().session.level > 0 && !isIdle()) QTest::keyClick(&game(), Qt::Key_Escape);
    }
}

// The mouse events a double-click brings on X11: the second press comes as a double-click.
void doubleClick(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    using E = QEvent;
    for (E::Type type : {E::MouseButtonPress, E::MouseButtonRelease, E::MouseButtonDblClick,
                         E::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == E::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

TEST_F(GameScreenTest, ADoubleClickIsOneClickAndTheHostStillDoubtsIt) {
    // On the answer and on its letter: the doubt holds the click, the double-click's second
    // press does not overrule it.
    openGame("Иван");
    for (bool onLetter : {false, true}) {
        SCOPED_TRACE(onLetter ? "letter" : "answer");
        startGame();
        climbTo(2);
        const int slot = rightSlot();
        doubleClick(onLetter ? static_cast<QWidget*>(game().letterLabels()[slot])
                             : game().answerLabels()[slot]);
        EXPECT_EQ(game().session.level, 2);
        EXPECT_EQ(host(), "Подумайте хорошенько!");
        choose(wrongSlot()); // ends the game
    }
}

TEST_F(GameScreenTest, KeysAreIgnoredDuringSequencesAndSpaceEndsOnePause) {
    openGame("Иван");
    // Escape and F2 during the start's first pause, Escape while the answer is judged.
    pause.at(1, [this] {
        QTest::keyClick(&game(), Qt::Key_Escape);
        QTest::keyClick(&game(), Qt::Key_F2);
        QTest::keyClick(&game(), Qt::Key_F3);
    });
    startGame();
    EXPECT_EQ(shell->host().current(), &game());
    EXPECT_TRUE(game().session.fiftyAvailable);
    EXPECT_EQ(game().questionLabel->text(), "Q1");

    const std::size_t first = pause.pauses.size() + 1;
    pause.at(static_cast<int>(first), [this] {
        QTest::keyClick(&game(), Qt::Key_Escape);
        QTest::keyClick(&game(), Qt::Key_Space);
    });
    choose(rightSlot());
    EXPECT_EQ(shell->host().current(), &game());
    EXPECT_EQ(game().session.level, 2);
    EXPECT_TRUE(pause.pauses[first - 1].endedEarly) << "Space ended the pause it fell in";
    EXPECT_FALSE(pause.pauses[first].endedEarly) << "and only that one";
}

TEST_F(GameScreenTest, TheLadderHighlightsOnlyTheLatestLevel) {
    openGame("Иван");
    startGame();
    climbTo(4);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const bool lit = level == 3;
        EXPECT_EQ(game().ladderAmounts[level]->autoFillBackground(), lit);
        EXPECT_EQ(textColour(game().ladderLevels[level]),
                  colourFromValue(lit ? app.settings.TextEnter : app.settings.TextActivate));
    }
    climbTo(7);
    EXPECT_FALSE(game().ladderAmounts[5]->autoFillBackground());
    EXPECT_EQ(textColour(game().ladderAmounts[5]), colourFromValue(app.settings.TextEnter));
    EXPECT_TRUE(game().ladderAmounts[6]->autoFillBackground());
}

TEST_F(GameScreenTest, AnswerKeysArePhysicalKeysOnAnyLayout) {
    openGame("Иван");
    game().nameBox->lineEdit()->setFocus();
    QTest::keyClick(game().nameBox->lineEdit(), Qt::Key_2);
    EXPECT_EQ(game().nameBox->currentText(), "Иван2") << "typing before a game";
    game().nameBox->setEditText("Иван");
    startGame();
    // On the Russian layout the key A types «ф»; its keycode still names the key.
    QKeyEvent ef(QEvent::KeyPress, Qt::Key(0x0424), Qt::NoModifier, 38, 0x6c6, 0,
                 QStringLiteral("ф"));
    QCoreApplication::sendEvent(&game(), &ef);
    EXPECT_EQ(game().session.level, 2) << "A is right on level 1";
    QTest::keyClick(&game(), Qt::Key_2, Qt::KeypadModifier); // B, right on level 2
    EXPECT_EQ(game().session.level, 2) << "held back by the host first";
    QTest::keyClick(&game(), Qt::Key_2);
    EXPECT_EQ(game().session.level, 3);
}

TEST_F(GameScreenTest, TheThinkingTimerSpeaksFromTheTableThatFits) {
    // Right after a safe level nothing can be lost; otherwise the host nags or falls silent.
    openGame("Иван");
    startGame();
    EXPECT_TRUE(game().thinkingTimer.isActive());
    random.next(47, 30);
    emit game().thinkingTimer.timeout({});
    EXPECT_EQ(host(), "");
    random.next(47, 16);
    emit game().thinkingTimer.timeout({});
    EXPECT_EQ(host(), "Если вы, Иван, ответите неверно, то потеряете 0 рублей, вы не хотите взять "
                      "деньги?");
    climbTo(6);
    random.next(8, 2);
    emit game().thinkingTimer.timeout({});
    EXPECT_EQ(host(),
              "Иван, ответьте наугад, вы только что заработали несгораемую сумму 1000рублей!");
    QTest::mouseClick(game().answerLabelA, Qt::LeftButton);
    EXPECT_FALSE(game().thinkingTimer.isActive()) << "the timer stops with the game";
}

TEST_F(GameScreenTest, EnterInTheNameBoxStartsTheGame) {
    openGame("Иван");
    QTest::keyClick(game().nameBox->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(game().session.level, 1);
    EXPECT_FALSE(game().nameBox->isEnabled());
}

// ---- Lifelines ----

QColor pixel(SkinPicture* picture, int x, int y) {
    return picture->image().pixelColor(x, y);
}

TEST_F(GameScreenTest, FiftyFiftyRemovesTwoWrongAnswersUntilTheNextQuestion) {
    openGame("Иван");
    startGame();
    climbTo(3); // the right answer is C
    random.next(3, 1);
    QTest::keyClick(&game(), Qt::Key_F3);
    EXPECT_EQ(texts(), (QStringList{"3A", "", "3C", ""}));
    EXPECT_EQ(tags(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(pixel(game().fiftyFiftyPicture, 30, 17), QColor(255, 0, 0)) << "the red cross";
    const auto x50 = played.indexOf("Effects x50.wav");
    ASSERT_GE(x50, 0);
    EXPECT_EQ(played.mid(x50 + 1), QStringList{"Music fonmusic1.wav"});

    // The removed answers cannot be chosen by key or mouse, nor can 50:50 come twice.
    QTest::keyClick(&game(), Qt::Key_B);
    QTest::mouseClick(game().answerLabelD, Qt::LeftButton);
    QTest::keyClick(&game(), Qt::Key_F3);
    EXPECT_EQ(game().session.level, 3);
    EXPECT_EQ(texts(), (QStringList{"3A", "", "3C", ""}));
    game().session.firstClick = false; // skip the host's doubt
    QTest::keyClick(&game(), Qt::Key_C);
    EXPECT_EQ(game().session.level, 4);
    EXPECT_EQ(tags(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(pixel(game().fiftyFiftyPicture, 30, 17), QColor(255, 0, 0))
        << "crossed for the whole game";
}

TEST_F(GameScreenTest, ThePhoneFriendSpeaksOfTheAnswersOnScreen) {
    struct Row {
        const char* name;
        bool fiftyFirst;
        std::vector<std::pair<int, int>> draws; // (bound, value)
        const char* speech;
    };
    const Row rows[] = {
        {"random pick suggested",
         false,
         {{4, 2}, {3, 1}, {10, 0}},
         "Я, Александр, думаю, что правильный ответ 3C."},
        {"right answer suggested", false, {{4, 0}, {3, 0}, {10, 9}}, "Ну ты дал! Попробуй 3C."},
        {"after 50:50 the later answer",
         true,
         {{3, 2}, {10, 7}},
         "Наверно ответ 3C, но ответ 3C точно неверно!"},
    };
    openGame("Иван");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startGame();
        climbTo(3);
        if (row.fiftyFirst) {
            random.next(3, 1); // B and D go
            QTest::keyClick(&game(), Qt::Key_F3);
        }
        for (auto [bound, value] : row.draws)
            random.next(bound, value);
        QTest::keyClick(&game(), Qt::Key_F4);
        EXPECT_EQ(host(), QString("Ответ в телефоне:\n\"%1\"").arg(row.speech));
        EXPECT_TRUE(played.contains("Effects zvon.wav"));
        EXPECT_EQ(pixel(game().phonePicture, 30, 17), QColor(255, 0, 0));
        EXPECT_TRUE(game().thinkingTimer.isActive());
        QTest::keyClick(&game(), Qt::Key_F4);
        EXPECT_EQ(host(), QString("Ответ в телефоне:\n\"%1\"").arg(row.speech)) << "once a game";
        QTest::keyClick(&game(), Qt::Key_Escape);
        QTest::keyClick(&menu(), Qt::Key_Return);
    }
}

TEST_F(GameScreenTest, TheAudienceChartStandsUntilTheNextAnswerIsAccepted) {
    openGame("Иван");
    startGame();
    climbTo(2); // the right answer is B
    for (int x : {10, 20, 30})
        random.next(33, x);
    QTest::keyClick(&game(), Qt::Key_F5);
    QStringList labels;
    for (QLabel* label : game().audienceShares)
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"10%", "40%", "20%", "30%"}));
    const int heights[] = {15, 60, 30, 45};
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(game().audienceBars[slot]->geometry().height(), heights[slot]);
        EXPECT_EQ(game().audienceBars[slot]->geometry().bottom() + 1, 357) << "on the base line";
        EXPECT_TRUE(game().audienceBars[slot]->hasImage());
    }
    EXPECT_TRUE(game().audienceChart->hasImage());
    EXPECT_EQ(pixel(game().audiencePicture, 30, 17), QColor(255, 0, 0));
    EXPECT_EQ(played.filter("Effects").last(), "Effects zal.wav");

    QTest::keyClick(&game(), Qt::Key_F5);
    EXPECT_EQ(game().audienceShares[1]->text(), "40%") << "once a game";
    choose(rightSlot());
    EXPECT_FALSE(game().audienceChart->hasImage());
    EXPECT_EQ(game().audienceShares[1]->text(), "");
}

TEST_F(GameScreenTest, LifelinesStillWorkAfterTheMoneyIsTaken) {
    openGame("Иван");
    startGame();
    climbTo(3);
    QTest::keyClick(&game(), Qt::Key_F2);
    random.next(3, 0); // A and B go; C is right
    QTest::keyClick(&game(), Qt::Key_F3);
    EXPECT_EQ(texts(), (QStringList{"", "", "3C", "3D"}));
    EXPECT_EQ(game().takeMoneyButton->tag(), 0);
    EXPECT_EQ(game().phoneButton->tag(), 1);
    QTest::keyClick(&game(), Qt::Key_A); // removed: nothing happens
    EXPECT_EQ(game().questionLabel->text(), "Q3");
    QTest::keyClick(&game(), Qt::Key_D);
    EXPECT_TRUE(isIdle());
}

TEST_F(GameScreenTest, UsedLifelinesKeepTheirCrossUnderThePointer) {
    app.settings.ButtonEnter = 0x00FF00;
    openGame("Иван");
    startGame();
    // Entering a live icon twice gives the same look: the bitmap is loaded afresh each time.
    enterButton(game().audienceButton);
    const QImage once = game().audiencePicture->image();
    enterButton(game().audienceButton);
    EXPECT_EQ(game().audiencePicture->image(), once);
    EXPECT_EQ(pixel(game().audiencePicture, 10, 10), QColor(0, 255, 0));
    // A press shows the pressed colour on a freshly loaded icon.
    app.settings.ButtonActivate = 0x0000FF;
    QTest::mousePress(game().phoneButton, Qt::LeftButton);
    EXPECT_EQ(pixel(game().phonePicture, 20, 10), QColor(255, 0, 0));
    QTest::mouseRelease(game().phoneButton, Qt::LeftButton, {}, QPoint(-5, -5)); // released outside
    QTest::keyClick(&game(), Qt::Key_F3);
    played.clear();
    enterButton(game().fiftyFiftyButton);
    EXPECT_TRUE(played.isEmpty()) << "no click sound";
    EXPECT_EQ(pixel(game().fiftyFiftyPicture, 30, 17), QColor(255, 0, 0));
    // The letter "A:" is not a button; a click on it chooses A.
    enterButton(game().letterLabelA);
    EXPECT_EQ(textColour(game().letterLabelA), colourFromValue(app.settings.TextActivate));
    QTest::mouseClick(game().letterLabelA, Qt::LeftButton);
    EXPECT_EQ(game().session.level, 2);
}

// ---- Pauses ----

// A pause of a sequence: its length, and whether it waits only while sound is on.
struct Wait {
    double seconds;
    bool soundOnly = false;
};
using Waits = std::vector<Wait>;

Waits operator+(Waits a, const Waits& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The right answer blinking `times` times: two pauses of 0.2 s each.
Waits blinks(int times) {
    return Waits(static_cast<std::size_t>(2 * times), Wait{0.2});
}

std::vector<double> waited(const Waits& waits, bool soundOn) {
    std::vector<double> lengths;
    for (const Wait& wait : waits) {
        if (soundOn || !wait.soundOnly) lengths.push_back(wait.seconds);
    }
    return lengths;
}

TEST_F(GameScreenTest, EverySequenceWaitsItsPauses) {
    // Each sequence's pauses in order; with sound off the waits for the jingles vanish.
    const Waits start = {{0.5}, {2}, {11, true}};
    const Waits reveal = {{2}, {1.5}, {1.5}, {1.5}};
    const Waits accepted = {{1}, {2.5, true}};
    const auto banner = [](double seconds) { return Waits{{seconds}}; };
    const auto jingle = [](double seconds) { return Waits{{seconds, true}}; };
    const auto key = [this](Qt::Key k) { return [this, k] { QTest::keyClick(&game(), k); }; };
    const auto right = [this] { choose(rightSlot()); };
    struct Row {
        const char* name;
        int level; // the question on screen before the sequence; 0: no game yet
        std::function<void()> prepare;
        std::function<void()> sequence;
        Waits waits;
    };
    const Row rows[] = {
        {"start", 0, nullptr, [this] { startGame(); }, start + reveal},
        {"right on level 2", 2, nullptr, right, accepted + blinks(4) + banner(3) + reveal},
        {"right on level 7", 7, nullptr, right,
         accepted + blinks(4) + jingle(4) + banner(3) + reveal},
        {"right on safe level 5", 5, nullptr, right,
         accepted + blinks(4) + jingle(9) + banner(3) + reveal},
        {"wrong", 2, nullptr, [this] { choose(wrongSlot()); },
         accepted + blinks(12) + jingle(1) + banner(3)},
        {"million", 15, nullptr, right,
         accepted + blinks(12) + jingle(1) + banner(2) + banner(4) + jingle(7)},
        {"50:50", 1, nullptr, key(Qt::Key_F3), {{0.3}, {1.5}}},
        {"phone a friend", 1, nullptr, key(Qt::Key_F4), {{1}}},
        {"ask the audience", 1, nullptr, key(Qt::Key_F5), {{7.1, true}, {1, true}}},
        {"taking the money", 3, nullptr, key(Qt::Key_F2),
         jingle(1) + banner(4) + jingle(8) + jingle(2)},
        {"the reveal's end", 3, key(Qt::Key_F2), right, blinks(12) + Waits{{3}}},
    };
    openGame("Иван");
    for (bool soundOn : {true, false}) {
        app.settings.Sound = soundOn;
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message()
                         << row.name << (soundOn ? ", sound on" : ", sound off"));
            if (!isIdle()) {
                QTest::keyClick(&game(), Qt::Key_Escape);
                QTest::keyClick(&menu(), Qt::Key_Return);
            }
            if (row.level > 0) startGame();
            climbTo(row.level);
            if (row.prepare) row.prepare();
            const PauseRecorder recorder(pause);
            row.sequence();
            EXPECT_EQ(recorder.lengths(), waited(row.waits, soundOn));
            for (const PauseRecorder::Entry& entry : recorder.entries())
                EXPECT_FALSE(entry.endedEarly) << "at " << entry.at << " s";
        }
    }
}

} // namespace
} // namespace kv::test
