// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game_session.h"

#include "game/host_text.h"
#include "game_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A wrong answer ends the game with the guaranteed sum, shown on the ladder's terms.
TEST(GameSession, WrongAnswerBooksTheSafeSum) {
    struct Row {
        const char* name;
        int level;
        int booked;
        const char* banner;
    };
    const Row rows[] = {
        {"first question", 1, 0, "*   0   *"},
        {"before the first safe level", 4, 0, "*   0   *"},
        {"after the first safe level", 9, 1000, "*   1.000   *"},
        {"on the last question", 15, 32000, "*   32.000   *"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameSession session = sessionAtQuestion(row.level);
        const Judgement judgement = session.judge(wrongAnswerOf(session));
        EXPECT_EQ(judgement.verdict, Verdict::Wrong);
        EXPECT_FALSE(judgement.nextQuestionFollows());
        EXPECT_EQ(judgement.bookedMoney, row.booked);
        EXPECT_EQ(judgement.banner, row.banner);
    }
}

// A right answer climbs the ladder; only the last question ends the game, with a million.
TEST(GameSession, RightAnswerClimbsTheLadder) {
    struct Row {
        int level;
        Verdict verdict;
        int won;
        int safe;
        const char* banner;
        int booked;
    };
    const Row rows[] = {
        {1, Verdict::Right, 100, 0, "*   100   *", 0},
        {5, Verdict::RightOnSafeLevel, 1000, 1000, "*   1.000   *", 0},
        {6, Verdict::Right, 2000, 1000, "*   2.000   *", 0},
        {10, Verdict::RightOnSafeLevel, 32000, 32000, "*   32.000   *", 0},
        {12, Verdict::Right, 125000, 32000, "*   125.000   *", 0},
        {15, Verdict::Million, 1000000, 32000, "*   1.000.000   *", 1000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        GameSession session = sessionAtQuestion(row.level);
        const Judgement judgement = session.judge(session.correctAnswer);
        EXPECT_EQ(judgement.verdict, row.verdict);
        EXPECT_EQ(judgement.nextQuestionFollows(), row.level < 15);
        EXPECT_EQ(session.wonMoney, row.won);
        EXPECT_EQ(session.safeMoney, row.safe);
        EXPECT_EQ(judgement.banner, row.banner);
        EXPECT_EQ(judgement.bookedMoney, row.booked);
    }
    EXPECT_EQ(millionaireBanner(cp1251("Иван")), cp1251("Иван - МИЛЛИОНЕР"));
}

// Each new question brings its own right answer and all four answers back after 50:50.
TEST(GameSession, NextQuestionEnablesAllAnswersAndTakesItsRightAnswer) {
    GameSession session = sessionAtQuestion(2);
    session.answerEnabled = {true, false, true, false};
    session.judge(session.correctAnswer);
    session.showNextQuestion();
    EXPECT_EQ(session.level, 3);
    EXPECT_EQ(session.correctAnswer, kAnswerC);
    EXPECT_EQ(session.answerEnabled, (AnswerFlags{true, true, true, true}));
    EXPECT_EQ(session.currentQuestion().Question, "Q3");

    session.answerEnabled = {false, true, true, false};
    EXPECT_EQ(session.shownAnswerTexts(), (AnswerTexts{"", "3B", "3C", ""}));
}

// A new game forgets the last one: lifelines back, nothing taken, nothing won.
TEST(GameSession, NewGameStartsFromNothing) {
    GameSession session = sessionAtQuestion(11);
    session.fiftyAvailable = session.phoneAvailable = false;
    session.takeMoney();
    session.firstClick = false;

    session.beginGame();
    EXPECT_EQ(session.level, 0);
    EXPECT_EQ(session.wonMoney, 0);
    EXPECT_EQ(session.safeMoney, 0);
    EXPECT_FALSE(session.moneyTaken);
    EXPECT_TRUE(session.firstClick);
    EXPECT_EQ(session.lifelinesLeft(), 3);
}

// Taking the money books what was won, written without points; it can be taken only once.
TEST(GameSession, TakingTheMoney) {
    GameSession first = sessionAtQuestion(1);
    EXPECT_EQ(first.takeMoney(), 0);
    EXPECT_EQ(takeMoneyBanner(first.wonMoney), "*   0   *");

    GameSession later = sessionAtQuestion(8);
    later.fiftyAvailable = false;
    later.answerEnabled = {true, false, false, true};
    EXPECT_EQ(later.takeMoney(), 4000);
    EXPECT_EQ(takeMoneyBanner(later.wonMoney), "*   4000   *");

    PlayerControls open;
    open.answers = {true, false, false, true};
    open.audience = open.phone = open.back = true;
    EXPECT_EQ(later.controlsWhilePlayerActs(), open) << "money taken: no second take";
}

// The player's buttons: everything open on a fresh question, nothing during a sequence,
// only the way back between games.
TEST(GameSession, ControlsFollowTheGameState) {
    const GameSession session = sessionAtQuestion(3);
    PlayerControls open;
    open.answers = {true, true, true, true};
    open.fifty = open.audience = open.phone = open.back = open.takeMoney = true;
    EXPECT_EQ(session.controlsWhilePlayerActs(), open);

    EXPECT_EQ(controlsDuringSequence(), PlayerControls{});
    PlayerControls backOnly;
    backOnly.back = true;
    EXPECT_EQ(controlsAtReset(), backOnly);
}

// The audience chart stays until an answer on a question is accepted or the screen resets.
TEST(GameSession, AcceptingAnAnswerTakesDownTheAudienceChart) {
    GameSession session;
    session.beginGame();
    session.audienceShown = true;
    EXPECT_FALSE(session.acceptAnswer()) << "the start shows the first question, no answer";
    EXPECT_TRUE(session.firstClick);

    session.questions = cyclingQuestions();
    session.showNextQuestion();
    session.firstClick = false;
    EXPECT_TRUE(session.acceptAnswer());
    EXPECT_FALSE(session.audienceShown);
    EXPECT_TRUE(session.firstClick);
    EXPECT_FALSE(session.acceptAnswer()) << "already down";

    session.audienceShown = true;
    session.reset();
    EXPECT_FALSE(session.audienceShown);
    EXPECT_EQ(session.level, 1) << "the reset leaves the game's numbers to the next start";
}

TEST(GameSession, AnswerCodesAndSlots) {
    EXPECT_EQ(answerSlot(kAnswerA), 0);
    EXPECT_EQ(answerSlot(kAnswerD), 3);
    EXPECT_EQ(answerSlot(230), std::nullopt);
    EXPECT_EQ(answerSlot(235), std::nullopt);
    EXPECT_EQ(answerCode(2), kAnswerC);
}

} // namespace
} // namespace kv
