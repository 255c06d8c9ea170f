// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/doubt.h"

#include "data/text_encoding.h"
#include "game/host_text.h"
#include "game_fixture.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Ivan on question 7: 2000 won, 1000 safe, so a wrong answer costs 1000.
HostContext ivanRisking1000(bool lifelinesLeft) {
    HostContext context;
    context.playerName = cp1251("Иван");
    context.wonMoney = 2000;
    context.safeMoney = 1000;
    context.phoneAvailable = lifelinesLeft;
    return context;
}

// Each row either asks, holds the click back silently, or (row 19 alone) takes it.
TEST(Doubt, RowsOfTheTable) {
    struct Row {
        int r;
        bool lifelinesLeft;
        DoubtAction action;
        const char* phrase;
    };
    const Row rows[] = {
        {0, true, DoubtAction::Phrase, "Подумайте хорошенько!"},
        {2, true, DoubtAction::Phrase,
         "Иван, при неправильном ответе вы можете потерять1000рублей!"},
        {4, true, DoubtAction::Phrase, "А почему вы выбрали ответ Лион?"},
        {8, true, DoubtAction::Phrase, "Иван, вы на сто процентов уверены?"},
        {9, true, DoubtAction::Phrase, "Вы ведь можете потерять целых 1000рублей!"},
        {10, true, DoubtAction::Phrase, "Может возьмёте подсказку?"},
        {10, false, DoubtAction::Phrase, "Не хотите ли вы взять деньги?"},
        {11, true, DoubtAction::Hold, ""},
        {18, true, DoubtAction::Phrase, "А если хорошенько подумать?"},
        {19, true, DoubtAction::Accept, ""},
        {20, true, DoubtAction::Hold, ""},
        {24, true, DoubtAction::Hold, ""},
        {59, true, DoubtAction::Hold, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.r);
        const DoubtRow result = doubtRow(row.r, ivanRisking1000(row.lifelinesLeft), cp1251("Лион"));
        EXPECT_EQ(result.action, row.action);
        EXPECT_EQ(cp1251ToUtf8(result.phrase), row.phrase);
    }
}

// Where nothing can be lost (first question, and right after each safe level) the first click
// is taken at once, without a draw.
TEST(Doubt, NoDoubtWhereNothingCanBeLost) {
    for (const int level : {1, 6, 11}) {
        SCOPED_TRACE(level);
        GameSession session = sessionAtQuestion(level);
        ScriptedRandom random{};
        const DoubtDecision decision =
            considerDoubt(session, wrongAnswerOf(session), "Ivan", "x", random);
        EXPECT_FALSE(decision.held);
        EXPECT_EQ(decision.phrase, std::nullopt);
        EXPECT_TRUE(random.bounds().empty());
        EXPECT_FALSE(session.firstClick);
    }
}

// Where money can be lost, the first click draws a row (60 rows for the right answer, 25 for a
// wrong one); a held click makes the next one final, and acceptance re-arms the doubt.
TEST(Doubt, FirstClickWhereMoneyCanBeLost) {
    GameSession session = sessionAtQuestion(2);
    ScriptedRandom random{4, 11, 19};

    DoubtDecision decision = considerDoubt(session, wrongAnswerOf(session), "Ivan", "Lyon", random);
    EXPECT_TRUE(decision.held);
    EXPECT_EQ(decision.phrase, cp1251("А почему вы выбрали ответ Lyon?"));
    decision = considerDoubt(session, session.correctAnswer, "Ivan", "Paris", random);
    EXPECT_FALSE(decision.held) << "the click after a held one is final";
    EXPECT_EQ(random.bounds(), (std::vector<int>{25}));
    EXPECT_EQ(random.reseeds(), 1);

    session.acceptAnswer();
    decision = considerDoubt(session, session.correctAnswer, "Ivan", "Paris", random);
    EXPECT_TRUE(decision.held);
    EXPECT_EQ(decision.phrase, std::nullopt) << "row 11 holds the click silently";

    session.firstClick = true;
    decision = considerDoubt(session, session.correctAnswer, "Ivan", "Paris", random);
    EXPECT_FALSE(decision.held) << "row 19 takes the click at once";
    EXPECT_EQ(random.bounds(), (std::vector<int>{25, 60, 60}));
}

} // namespace
} // namespace kv
