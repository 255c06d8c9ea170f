// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_source.h"

#include "data/field_cipher.h"
#include "data/text_encoding.h"

#include <gtest/gtest.h>

namespace kv::tool {
namespace {

// A canonical source of one question per level, as dump writes it.
std::string canonicalSource() {
    // Levels are separated by a blank line, and only levels 1 and 15 get a size line. Levels 2 to
    // 14 have none and keep 14 12 from level 1.
    std::string text = "key: Kq7-Zebra ring 42\n";
    for (int level = 1; level <= kLevelCount; ++level) {
        text += "\nlevel: " + std::to_string(level) + "\n";
        if (level == 1) text += "size: 14 12\n";
        if (level == 15) text += "size: 20 16\n";
        // The question mixes Cyrillic with «», the dash, ё and №, which must all survive
        // conversion to Windows-1251 and back. The second answer is the marked one. The last
        // answer has two blanks after the dash: only the first one separates, so the text starts
        // with a blank.
        text += "? Вопрос «" + std::to_string(level) +
                "» — ёлка №1?\n- Лион\n+ Париж\n"
                "- Марсель\n-  два пробела \n";
    }
    return text;
}

// Feeds the files one after another into the same QuestionSource, so later files add to the levels
// of earlier ones. Problems from all files collect in one list, and the source is returned even
// when there are some.
QuestionSource parse(std::initializer_list<std::pair<std::string, std::string>> files,
                     std::vector<std::string>& problems) {
    QuestionSource source;
    for (const auto& [name, text] : files)
        parseQuestionSource(text, name, source, problems);
    return source;
}

// Source -> base -> source gives the text back; the compiled bytes read back equal.
TEST(QuestionSource, RoundTripsThroughTheCompiledBase) {
    std::vector<std::string> problems;
    const QuestionSource source = parse({{"a.txt", canonicalSource()}}, problems);
    // ASSERT rather than EXPECT, because the indexing below assumes that a first question was
    // parsed.
    ASSERT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(source.base.key, "Kq7-Zebra ring 42");
    const QuestionRecord& first = source.base.levels[0][0];
    EXPECT_EQ(first.CorrectAnswer, kAnswerB);
    EXPECT_EQ(first.AnswerD, utf8ToCp1251(" два пробела ")) << "blanks after the first are text";
    EXPECT_EQ(source.base.levels[14][0].QuestionFontSize, 20);
    EXPECT_EQ(source.origins[1][0], "a.txt:12");

    // Writing the base and reading it back must lose nothing. The formatter must then rebuild the
    // exact text, which means it writes a size line only where the sizes change: at levels 1 and
    // 15.
    const std::string bytes = writeQuestionBase(source.base);
    EXPECT_EQ(formatQuestionSource(readQuestionBase(bytes)), canonicalSource());
}

// Several files join level by level in the order given; sizes and levels do not carry over.
TEST(QuestionSource, JoinsFilesInOrder) {
    std::vector<std::string> problems;
    // two.txt exercises what the parser skips or tolerates: a whole-line comment, a comment after
    // the level, a blank before size, CRLF endings, and a bare '-' for an empty answer. It needs
    // its own size line because sizes do not carry over from one.txt.
    const auto source = parse({{"one.txt", "level: 2\nsize: 10 10\n? A\n+ a\n- b\n- c\n- d\n"},
                               {"two.txt", "# second\nlevel: 2   # comment\n size: 11 9\n"
                                           "? B\r\n- a\r\n- b\r\n+ c\r\n-\r\n"}},
                              problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    // Both files' level 2 questions land in levels[1], with one.txt's question first.
    ASSERT_EQ(source.base.levels[1].size(), 2u);
    EXPECT_EQ(source.base.levels[1][0].Question, "A");
    EXPECT_EQ(source.base.levels[1][1].Question, "B");
    EXPECT_EQ(source.base.levels[1][1].AnswerD, "");
    // The third answer is marked. "size: 11 9" gives the answer font 9, the second number.
    EXPECT_EQ(source.base.levels[1][1].CorrectAnswer, kAnswerC);
    EXPECT_EQ(source.base.levels[1][1].AnswerFontSize, 9);
}

TEST(QuestionSource, ReportsEveryProblemWithItsLine) {
    struct Row {
        const char* source;
        const char* problem;
    } rows[] = {
        {"level: 1\n? Q\n+ a\n- b\n- c\n- d\n", "f:2: a question before the first \"size:\""},
        {"size: 1 1\n? Q\n", "f:2: a question before the first \"level:\""},
        {"level: 16\n", "f:1: expected \"level: N\" with N from 1 to 15"},
        {"level: 1\nsize: 0 12\n", "f:2: expected \"size: Q A\" with font sizes from 1 to 255"},
        {"level: 1\nsize: 9 9\n? Q\n- a\n- b\n- c\n- d\n", "f:3: a question has no correct"},
        {"level: 1\nsize: 9 9\n? Q\n+ a\n+ b\n- c\n- d\n", "f:5: a question has more than one"},
        {"level: 1\nsize: 9 9\n? Q\n+ a\n- b\n- c\n",
         "f:3: a question needs four answers, it has 3"},
        {"level: 1\nsize: 9 9\n? Q\n+ a\n- b\n- c\n- d\n- e\n",
         "f:8: a question has more than four"},
        {"level: 1\nsize: 9 9\n?Q\n", "f:3: expected a blank after '?'"},
        {"level: 1\nsize: 9 9\n? 日本\n+ a\n- b\n- c\n- d\n",
         "f:3: the text is not UTF-8 or holds"},
        {"level: 1\nsize: 9 9\n? a\tb\n+ a\n- b\n- c\n- d\n", "f:3: the text holds a control"},
        {"level: 1\nkey: late\n", "f:2: the key line must come before the first level"},
        {"key: ключ\n", "f:1: the key may hold only printable ASCII"},
        {"Вопрос?\n", "f:1: unknown line"},
        {"+ a\n", "f:1: an answer line outside a question"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> problems;
        parse({{"f", row.source}}, problems);
        ASSERT_FALSE(problems.empty()) << row.source;
        EXPECT_TRUE(problems[0].starts_with(row.problem)) << problems[0];
    }
    // Two files give different keys. The problem is told at the second file and names where the
    // first key was given.
    std::vector<std::string> problems;
    parse({{"a", "key: one\n"}, {"b", "key: two\n"}}, problems);
    EXPECT_EQ(problems, std::vector<std::string>{"b:1: the key differs from the one given at a:1"});
}

// The checks that need the whole base: levels, codes, sizes, duplicates, key bytes.
TEST(QuestionSource, CheckFindsWhatTheGameCannotUse) {
    // One valid question per level, with texts Q0 to Q14 taken from the level's index, so that the
    // clean base raises no duplicate report.
    QuestionBase base;
    base.key = "k";
    for (auto& level : base.levels)
        level.push_back(
            {"Q" + std::to_string(&level - &base.levels[0]), "a", "b", "c", "d", kAnswerA, 12, 12});
    // where gets the 1-based level and the 0-based index, so the first question of levels[0] is
    // named L1#1.
    const auto where = [](int level, std::size_t index) {
        return "L" + std::to_string(level) + "#" + std::to_string(index + 1);
    };
    EXPECT_EQ(checkQuestionBase(base, where), std::vector<std::string>{});

    // Each damage below adds exactly one problem. The expected list shows the key problem first,
    // then the rest by level, with the emptied level 3 told in its place.
    base.key = "k\x01";
    base.levels[2].clear();
    // 235 lies outside the range the message names. An AnswerFontSize of 0 counts as a missing
    // size.
    base.levels[0][0].CorrectAnswer = 235;
    base.levels[1][0].AnswerFontSize = 0;
    // The check reports this single byte as a control character.
    base.levels[4][0].AnswerC = "\x98";
    const auto cp1251 = [](std::string_view utf8) { return *utf8ToCp1251(utf8); };
    // Level 6's second question differs from level 7's new one only in case, in extra and
    // surrounding blanks, and in ё against е, yet the check calls them the same. Their other
    // answers differ. Only the later question is reported, pointing back to the first.
    base.levels[5].push_back(
        {cp1251("  ёЛКА  есть? "), cp1251("Да"), "x", "y", "z", kAnswerA, 9, 9});
    base.levels[6].push_back({cp1251("Елка есть?"), cp1251("да "), "p", "q", "r", kAnswerA, 9, 9});
    EXPECT_EQ(checkQuestionBase(base, where),
              (std::vector<std::string>{"the file key holds bytes outside 32..127",
                                        "L1#1: the correct answer code is not 231..234",
                                        "L2#1: a font size is missing", "level 3 has no questions",
                                        "L5#1: a text holds a control character",
                                        "L7#2: the same question as at L6#2"}));
}

TEST(QuestionSource, DumpRefusesWhatTheFormatCannotHold) {
    QuestionBase base;
    base.key = "k";
    // A code outside the answer codes cannot be written as a marked answer line, so dumping throws
    // DataError.
    base.levels[0].push_back({"q", "a", "b", "c", "d", 44, 9, 9});
    EXPECT_THROW(formatQuestionSource(base), DataError);
    // The code is made valid again so that the second throw comes from the line break alone.
    base.levels[0][0].CorrectAnswer = kAnswerA;
    base.levels[0][0].Question = "line\nbreak";
    EXPECT_THROW(formatQuestionSource(base), DataError);
}

TEST(QuestionSource, GeneratedKeysArePrintableAndRepeatable) {
    // A key depends on the seed alone: the same seed gives the same key, another seed a different
    // key. Every character lies strictly between the blank and 127.
    EXPECT_EQ(generatedKey(7), generatedKey(7));
    EXPECT_NE(generatedKey(7), generatedKey(8));
    for (const char c : generatedKey(7))
        EXPECT_TRUE(c > 32 && c < 127);
}

} // namespace
} // namespace kv::tool
