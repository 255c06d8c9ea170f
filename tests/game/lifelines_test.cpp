// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/lifelines.h"

#include "data/text_encoding.h"
#include "game_fixture.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

constexpr int A = 0, B = 1, C = 2, D = 3;

// Question 3 of the fixture: C is right, the answers read "3A" .. "3D".
GameSession onQuestion3(AnswerFlags enabled = {true, true, true, true}) {
    GameSession session = sessionAtQuestion(3);
    session.answerEnabled = enabled;
    return session;
}

std::string utf8(const std::string& text) {
    return cp1251ToUtf8(text);
}

// The removed pair by the right answer and the draw; the right answer always stays.
TEST(FiftyFifty, RemovalPairByDraw) {
    struct Row {
        std::uint8_t correct;
        std::array<int, 2> removed[3]; // r = 0, 1, 2
    };
    const Row rows[] = {
        {kAnswerA, {{B, C}, {C, D}, {B, D}}},
        {kAnswerB, {{A, C}, {C, D}, {A, D}}},
        {kAnswerC, {{A, B}, {B, D}, {A, D}}},
        {kAnswerD, {{A, B}, {B, C}, {A, C}}},
    };
    for (const Row& row : rows)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(fiftyFiftyRemoval(row.correct, r), row.removed[r])
                << "correct " << int(row.correct) << ", r " << r;
    EXPECT_EQ(fiftyFiftyRemoval(0, 0), std::nullopt);
    EXPECT_EQ(fiftyFiftyRemoval(235, 1), std::nullopt);
}

// With C right and r = 1, B and D go: their answers can no longer be chosen and show no text.
TEST(FiftyFifty, DisablesTheRemovedAnswersOfTheQuestion) {
    GameSession session = onQuestion3();
    ScriptedRandom random{1};
    EXPECT_EQ(removeTwoWrongAnswers(session, random), (std::array<int, 2>{B, D}));
    EXPECT_EQ(session.answerEnabled, (AnswerFlags{true, false, true, false}));
    EXPECT_EQ(session.shownAnswerTexts(), (AnswerTexts{"3A", "", "3C", ""}));
    EXPECT_EQ(session.controlsWhilePlayerActs().answers, session.answerEnabled);
    EXPECT_EQ(random.bounds(), (std::vector<int>{3}));
    EXPECT_EQ(random.reseeds(), 1);

    GameSession broken = onQuestion3();
    broken.correctAnswer = 0;
    ScriptedRandom another{2};
    EXPECT_EQ(removeTwoWrongAnswers(broken, another), std::nullopt);
    EXPECT_EQ(broken.answerEnabled, (AnswerFlags{true, true, true, true}));
}

// Without 50:50 the friend picks any answer, then recommends the right one only when his
// second draw is 0; the speech is drawn after a reseed.
TEST(PhoneAFriend, PicksAtRandomWhileAllFourAreThere) {
    const GameSession session = onQuestion3();
    struct Row {
        const char* name;
        int pick, s, speech;
        const char* text;
    };
    const Row rows[] = {
        {"recommends his pick", B, 1, 0,
         "Ответ в телефоне:\r\"Я, Александр, думаю, что правильный ответ 3B.\""},
        {"recommends the right answer", B, 0, 9, "Ответ в телефоне:\r\"Ну ты дал! Попробуй 3C.\""},
        {"calls his pick wrong", D, 2, 5,
         "Ответ в телефоне:\r\"Я правилного ответа не знаю, но ответ 3D точно неверный.\""},
        {"picked the right one yet calls it wrong", C, 1, 7,
         "Ответ в телефоне:\r\"Наверно ответ 3C, но ответ 3C точно неверно!\""},
        {"names no answer", A, 1, 2,
         "Ответ в телефоне:\r\"Извините, милейший, но в этой области я не специалист!\""},
        {"knows for sure", A, 1, 8,
         "Ответ в телефоне:\r\"Ты правильно поступил: я знаю ответ - 3C.\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedRandom random{row.pick, row.s, row.speech};
        const FriendsAnswer answer = callFriend(session, session.shownAnswerTexts(), random);
        EXPECT_EQ(answer.pick, row.pick);
        EXPECT_EQ(answer.suggestsCorrect, row.s == 0);
        EXPECT_EQ(utf8(answer.text), row.text);
        EXPECT_EQ(random.bounds(), (std::vector<int>{4, 3, 10}));
        EXPECT_EQ(random.reseeds(), 2);
    }
}

// After 50:50 the friend picks the later-lettered answer left, right or wrong, without a draw.
TEST(PhoneAFriend, AfterFiftyFiftyPicksTheLaterAnswerLeft) {
    struct Row {
        const char* name;
        std::uint8_t correct;
        int s, speech;
        const char* text;
    };
    const Row rows[] = {
        {"right answer is the later one", kAnswerC, 1, 5,
         "Ответ в телефоне:\r\"Я правилного ответа не знаю, но ответ 3C точно неверный.\""},
        {"right answer is the earlier one, recommended", kAnswerA, 0, 6,
         "Ответ в телефоне:\r\"Ну и вопрос же ты задал! Попробуй ответ 3A.\""},
        {"right answer is the earlier one, pick recommended", kAnswerA, 2, 6,
         "Ответ в телефоне:\r\"Ну и вопрос же ты задал! Попробуй ответ 3C.\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameSession session = onQuestion3({true, false, true, false});
        session.correctAnswer = row.correct;
        ScriptedRandom random{row.s, row.speech};
        const FriendsAnswer answer = callFriend(session, session.shownAnswerTexts(), random);
        EXPECT_EQ(answer.pick, C);
        EXPECT_EQ(utf8(answer.text), row.text);
        EXPECT_EQ(random.bounds(), (std::vector<int>{3, 10}));
        EXPECT_EQ(random.reseeds(), 1);
    }
}

// Without a valid right answer the friend's sure answer names nothing, but still speaks.
TEST(PhoneAFriend, InvalidRightAnswerLeavesAnEmptyPiece) {
    GameSession session = onQuestion3();
    session.correctAnswer = 0;
    ScriptedRandom random{0, 0, 3};
    EXPECT_EQ(utf8(callFriend(session, session.shownAnswerTexts(), random).text),
              "Ответ в телефоне:\r\"О! Я знаю точно, ответ .\"");
}

// The vote: the right answer gets what the three draws leave, the wrong ones the draws in
// letter order; bars are 1.5 pixels per percent, truncated, standing on the base line.
TEST(AskTheAudience, SharesAndBars) {
    struct Row {
        const char* name;
        std::uint8_t correct;
        int x1, x2, x3;
        AudienceShares shares;
        std::array<int, 4> heights;
        std::array<int, 4> tops;
    };
    const Row rows[] = {
        {"B right", kAnswerB, 10, 20, 30, {10, 40, 20, 30}, {15, 60, 30, 45}, {342, 297, 327, 312}},
        {"unanimous", kAnswerD, 0, 0, 0, {0, 0, 0, 100}, {0, 0, 0, 150}, {357, 357, 357, 207}},
        {"right answer trailing",
         kAnswerA,
         32,
         32,
         32,
         {4, 32, 32, 32},
         {6, 48, 48, 48},
         {351, 309, 309, 309}},
        {"odd shares truncate",
         kAnswerC,
         1,
         3,
         32,
         {1, 3, 64, 32},
         {1, 4, 96, 48},
         {356, 353, 261, 309}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto shares = audienceShares(row.correct, row.x1, row.x2, row.x3);
        ASSERT_EQ(shares, row.shares);
        for (std::size_t i = 0; i < 4; ++i) {
            const AudienceBar bar = audienceBar((*shares)[i]);
            EXPECT_EQ(bar.label, std::to_string(row.shares[i]) + "%");
            EXPECT_EQ(bar.height, row.heights[i]) << i;
            EXPECT_EQ(bar.top, row.tops[i]) << i;
        }
    }
    EXPECT_EQ(audienceBar(33).height, 49);
    const int shownShares[] = {60, 21, 9, 10}, shownHeights[] = {90, 31, 13, 15};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(audienceBar(shownShares[i]).height, shownHeights[i]);
    EXPECT_EQ(audienceShares(230, 1, 2, 3), std::nullopt);
}

// The vote reseeds once and draws three numbers in 0..32; it ignores 50:50.
TEST(AskTheAudience, VoteDrawsThreeNumbers) {
    const GameSession session = onQuestion3({true, false, true, false});
    ScriptedRandom random{5, 6, 7};
    EXPECT_EQ(audienceVote(session, random), (AudienceShares{5, 6, 82, 7}));
    EXPECT_EQ(random.bounds(), (std::vector<int>{33, 33, 33}));
    EXPECT_EQ(random.reseeds(), 1);
}

} // namespace
} // namespace kv
