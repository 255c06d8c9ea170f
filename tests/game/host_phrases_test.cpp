// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/host_phrases.h"

#include "data/text_encoding.h"
#include "game/host_text.h"
#include "game_fixture.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The twelve groups in the order the counts table of EveryGroupHasItsPhrases follows; HostGroup{0}
// and HostGroup{13} fall outside this list and serve below as unknown groups.
constexpr HostGroup kAllGroups[] = {
    HostGroup::GameStart,   HostGroup::NextQuestion,         HostGroup::AnswerAccepted,
    HostGroup::RightAnswer, HostGroup::WrongAnswer,          HostGroup::FiftyFifty,
    HostGroup::MoneyTaken,  HostGroup::PickRightAfterTaking, HostGroup::PickWrongAfterTaking,
    HostGroup::Million,     HostGroup::AudienceVoting,       HostGroup::AudienceVoted,
};

// Ivan on question 12 with 64000 won and 32000 safe; the right answer reads "Колумб".
HostContext ivanOnLevel12() {
    HostContext context;
    context.playerName = cp1251("Иван");
    context.level = 12;
    context.wonMoney = 64000;
    context.safeMoney = 32000;
    // All three lifelines are open, so the lifeline rows of the general timer table take their
    // "all three left" texts unless a test clears a flag.
    context.fiftyAvailable = context.audienceAvailable = context.phoneAvailable = true;
    context.correctAnswerText = cp1251("Колумб");
    return context;
}

// Phrases come back in cp1251 and are turned into UTF-8 to compare with this file's literals; a
// missing phrase becomes "<nothing>" so a mismatch reads plainly in the failure message.
std::string utf8(const std::optional<std::string>& text) {
    return text ? cp1251ToUtf8(*text) : "<nothing>";
}

// Every group has its number of phrases, and every phrase of every group can be said.
TEST(HostPhrases, EveryGroupHasItsPhrases) {
    // Counts line up with kAllGroups by index: RightAnswer has 20 and WrongAnswer 14, the same
    // bounds the draw test expects the random source to be asked for.
    const int counts[] = {6, 7, 5, 20, 14, 5, 4, 4, 4, 7, 6, 6};
    const HostContext context = ivanOnLevel12();
    for (std::size_t i = 0; i < std::size(kAllGroups); ++i) {
        // One-based position of the group in kAllGroups, so a failure names which group broke.
        SCOPED_TRACE(i + 1);
        // ASSERT rather than EXPECT: with a wrong count the row loop below would probe rows that
        // do not match the group, so the test stops here.
        ASSERT_EQ(phraseCount(kAllGroups[i]), counts[i]);
        // value_or("") turns a missing phrase into an empty string, so both a missing row and an
        // empty text fail the check.
        for (int row = 0; row < counts[i]; ++row)
            EXPECT_FALSE(hostPhrase(kAllGroups[i], row, context).value_or("").empty()) << row;
        // The row just past the last must give nothing, which pins the count from above as well as
        // below.
        EXPECT_EQ(hostPhrase(kAllGroups[i], counts[i], context), std::nullopt);
    }
}

// The slots: names, question numbers, prizes and sums in plain digits, the right answer's text,
// the title in quotes and the line break (character 13); conditions on the first question.
TEST(HostPhrases, SlotsAreFilledFromTheGame) {
    struct Row {
        const char* name;
        HostGroup group;
        int row;
        int level;
        const char* expected;
    };
    // Expected texts keep the phrases exactly, doubled blanks and the blank before "!" included,
    // and "\r" is the line break; tidying a phrase's spacing breaks its row.
    const Row rows[] = {
        {"name, break and title", HostGroup::GameStart, 2, 12,
         "Итак, мы, вместе с игроком Иван начинаем игру:\r\"Квадрелла\""},
        {"title alone", HostGroup::GameStart, 5, 12, "Приветствую вас на игре: \"Квадрелла\""},
        {"number", HostGroup::NextQuestion, 0, 12, "Итак! Вопрос № 12."},
        {"later question", HostGroup::NextQuestion, 1, 12, "Мы продолжаем игру и вопрос № 12."},
        {"first question", HostGroup::NextQuestion, 1, 1, "Начало игры и первый вопрос."},
        {"prize of a later question", HostGroup::NextQuestion, 2, 12,
         "Следующий вопрос и 125000 рублей."},
        {"prize of the first question", HostGroup::NextQuestion, 2, 1,
         "Первый вопрос и 100 рублей."},
        {"ordinal after the digit", HostGroup::NextQuestion, 3, 1,
         "Соберитесь и постарайтесь ответить на 1-ый вопрос."},
        {"right answer's text", HostGroup::WrongAnswer, 2, 12,
         "Иван вы не правы, верный ответ Колумб!"},
        {"won in plain digits", HostGroup::MoneyTaken, 1, 12,
         "Поздравляем вас с выигрышем в 64000 рублей! Какой ответ вы бы выбрали?"},
        {"two blanks kept", HostGroup::MoneyTaken, 2, 12,
         "Вы  играли достойно и теперь забираете с собой 64000 рублей! Какой ответ вам был "
         "больше по душе?"},
        {"title mid-phrase", HostGroup::MoneyTaken, 3, 12,
         "Вы всё равно победитель игры \"Квадрелла\" Выберите какой-нибудь ответ, можно наугад!"},
        {"blank before the mark", HostGroup::PickWrongAfterTaking, 2, 12,
         "Вы ответили бы не правильно! Правильный ответ Колумб !"},
        {"million with points", HostGroup::Million, 1, 15,
         "Поздравляем вас! Вы выиграли 1.000.000 рублей!"},
    };
    // Each row starts from a fresh Ivan context and changes only the level, so level 1 rows reach
    // the first-question wording while the sums stay 64000 and 32000.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HostContext context = ivanOnLevel12();
        context.level = row.level;
        EXPECT_EQ(utf8(hostPhrase(row.group, row.row, context)), row.expected);
    }
}

// A draw reseeds first, then picks among all of the group's phrases; unknown groups stay silent.
TEST(HostPhrases, MessagesDrawOnePhraseOfTheGroup) {
    const HostContext context = ivanOnLevel12();
    // Scripted values come out in order: 4 picks row 4 of the 20 right-answer phrases, 13 picks
    // the last of the 14 wrong-answer phrases.
    ScriptedRandom random{4, 13};
    EXPECT_EQ(utf8(messages(HostGroup::RightAnswer, context, random)), "На этот раз вам повезло!");
    EXPECT_EQ(utf8(messages(HostGroup::WrongAnswer, context, random)), "Как же вы так?..");
    // The recorded bounds equal the groups' phrase counts, showing each draw spans the whole
    // group.
    EXPECT_EQ(random.bounds(), (std::vector<int>{20, 14}));
    // One reseed per message, taken before its draw.
    EXPECT_EQ(random.reseeds(), 2);

    // Unknown groups give nothing and must not consume a draw; the bounds list stays at two
    // entries.
    EXPECT_EQ(messages(HostGroup{0}, context, random), std::nullopt);
    EXPECT_EQ(messages(HostGroup{13}, context, random), std::nullopt);
    EXPECT_EQ(random.bounds().size(), 2u) << "no draw for an unknown group";
}

// The right answer is read from the texts on screen, by the session's answer code.
TEST(HostPhrases, ContextTakesTheShownRightAnswer) {
    // Question 3 of the fixture has C as its right answer and 200 won, the prize of question 2.
    GameSession session = sessionAtQuestion(3); // C is right
    session.fiftyAvailable = false;
    // Shown texts as after a 50:50 that removed B and D; the context reads slot 2 for answer C and
    // gets "c".
    const AnswerTexts shown = {"a", "", "c", ""};
    const HostContext context = hostContext(session, "Ivan", shown);
    EXPECT_EQ(context.correctAnswerText, "c");
    EXPECT_EQ(context.level, 3);
    EXPECT_EQ(context.wonMoney, 200);
    // Only 50:50 was switched off, so two lifelines remain.
    EXPECT_EQ(context.lifelinesLeft(), 2);

    // 0 is not an answer code, so no slot is found and the right answer's text is left empty
    // rather than failing.
    session.correctAnswer = 0;
    EXPECT_EQ(hostContext(session, "Ivan", shown).correctAnswerText, "");
}

// Only right after a safe level (nothing to lose, something won) does the timer reassure.
TEST(ThinkingTimer, SafeLevelTableOnlyRightAfterASafeLevel) {
    struct Row {
        int won;
        int safe;
        bool safeTable;
    };
    // The safe-level table is chosen only when won equals safe and is above zero: 1000/1000 and
    // 32000/32000 qualify, 0/0 and a sum past the safe level do not.
    const Row rows[] = {{0, 0, false},
                        {1000, 1000, true},
                        {2000, 1000, false},
                        {32000, 32000, true},
                        {64000, 32000, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.won);
        HostContext context = ivanOnLevel12();
        context.wonMoney = row.won;
        context.safeMoney = row.safe;
        EXPECT_EQ(thinkingUsesSafeLevelTable(context), row.safeTable);
        // A single scripted value is enough, since one phrase costs exactly one draw.
        ScriptedRandom random{0};
        thinkingTimerPhrase(context, random);
        // The draw bound is the size of the chosen table, 8 rows for the safe-level table and 47
        // for the general one.
        EXPECT_EQ(random.bounds(), (std::vector<int>{row.safeTable ? 8 : 47}));
        EXPECT_EQ(random.reseeds(), 1);
    }
}

// Sums are written without thousands points; row 2 of the safe-level table has no blank before
// "рублей" and the expected text keeps that.
TEST(ThinkingTimer, SumsInPlainDigits) {
    HostContext context = ivanOnLevel12();
    // Equal won and safe of 1000 is the state right after passing a safe level.
    context.wonMoney = context.safeMoney = 1000;
    EXPECT_EQ(cp1251ToUtf8(safeLevelTimerPhrase(2, context)),
              "Иван, ответьте наугад, вы только что заработали несгораемую сумму 1000рублей!");
    EXPECT_EQ(cp1251ToUtf8(safeLevelTimerPhrase(5, context)),
              "Не бойтесь, 1000 рублей стопроцентно ваши.");

    // With nothing won the general row still names the sum, as 0.
    context.wonMoney = context.safeMoney = 0;
    EXPECT_EQ(cp1251ToUtf8(generalTimerPhrase(16, context)),
              "Если вы, Иван, ответите неверно, то потеряете 0 рублей, вы не хотите взять деньги?");
    context.wonMoney = 64000;
    context.safeMoney = 32000;
    EXPECT_EQ(cp1251ToUtf8(generalTimerPhrase(15, context)),
              "У вас, Иван, накопилось уже 64000 рублей, вы не хотите их взять?");
}

// Rows 7..13 of the general table talk about the lifelines the player still has.
TEST(ThinkingTimer, LifelineRowsFollowWhatIsLeft) {
    // texts holds the answers for rows 7..13, indexed by row minus 7.
    struct Row {
        const char* name;
        bool fifty, audience, phone;
        const char* texts[7]; // rows 7..13
    };
    const Row rows[] = {
        {"all three left",
         true,
         true,
         true,
         {"У вас ещё есть подсказка 50 на 50!", "Вы можете воспользоваться подсказкой зала!",
          "Может позвоним кому-нибудь?",
          "У вас ещё мешок подсказок, не хотите ими воспользоваться?",
          "Вы знаете ответ, просто вам нужно сосредоточится!", "Время есть постарайтесь вспомнить.",
          "У вас же ещё есть подсказки, что же вы их не берёте?"}},
        {"two left",
         false,
         true,
         true,
         {"Жаль у вас нет подсказки 50 на 50, а то она сейчас бы пригодилась!",
          "Вы можете воспользоваться подсказкой зала!", "Может позвоним кому-нибудь?",
          "Соберитесь, я знаю, что вы ответите правильно!",
          "У вас ещё две подсказки, может возьмёте одну?", "Время есть постарайтесь вспомнить.",
          "У вас же ещё есть подсказки, что же вы их не берёте?"}},
        {"one left",
         false,
         false,
         true,
         {"Жаль у вас нет подсказки 50 на 50, а то она сейчас бы пригодилась!",
          "К сожалению зал вам не может помочь.", "Может позвоним кому-нибудь?",
          "Соберитесь, я знаю, что вы ответите правильно!",
          "Вы знаете ответ, просто вам нужно сосредоточится!", "Можете взять последнюю подсказку.",
          "У вас же ещё есть подсказки, что же вы их не берёте?"}},
        {"none left",
         false,
         false,
         false,
         {"Жаль у вас нет подсказки 50 на 50, а то она сейчас бы пригодилась!",
          "К сожалению зал вам не может помочь.",
          "Подсказку звонок другу вы уже использовали, а она бы сейчас так пригодилась!",
          "Соберитесь, я знаю, что вы ответите правильно!",
          "Вы знаете ответ, просто вам нужно сосредоточится!", "Время есть постарайтесь вспомнить.",
          "Жаль у вас нет больше подсказок."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HostContext context = ivanOnLevel12();
        context.fiftyAvailable = row.fifty;
        context.audienceAvailable = row.audience;
        context.phoneAvailable = row.phone;
        // Only the three lifeline flags differ between table rows, so every difference in text
        // comes from what is left.
        for (int r = 7; r <= 13; ++r)
            EXPECT_EQ(cp1251ToUtf8(generalTimerPhrase(r, context)), row.texts[r - 7]) << r;
    }
}

// Almost half of the general draws make the host fall silent, whatever he said before.
TEST(ThinkingTimer, HighDrawsClearTheHostText) {
    // Rows 20 and 23 still speak; every row from 24 up to the table's end clears the host text to
    // an empty string.
    const HostContext context = ivanOnLevel12();
    EXPECT_EQ(cp1251ToUtf8(generalTimerPhrase(20, context)), "Жаль я вам подсказать не могу.");
    EXPECT_EQ(cp1251ToUtf8(generalTimerPhrase(23, context)), "Игра это не самое главное в жизни!");
    for (int r = 24; r < kGeneralTimerRows; ++r)
        EXPECT_EQ(generalTimerPhrase(r, context), "") << r;
    // Won 64000 and safe 32000 differ, so the general table of 47 rows is used and 46 draws its
    // last row, which is silent.
    ScriptedRandom random{46};
    EXPECT_EQ(thinkingTimerPhrase(context, random), "");
}

} // namespace
} // namespace kv
