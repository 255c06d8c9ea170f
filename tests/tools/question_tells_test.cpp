// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_tells.h"

#include "data/file_io.h"
#include "data/text_encoding.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kv::tool {
namespace {

const std::filesystem::path kTestData = KV_TEST_DATA;

// Which answers count as numbers, and their values: the table the authoring script reads too,
// so that both sides agree on every row.
TEST(QuestionTells, NumberAnswersFollowTheSharedTable) {
    const auto table = readFileBytes(kTestData / "questions" / "number-answers.tsv");
    ASSERT_TRUE(table);
    std::istringstream lines(*table);
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("#")) continue;
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const auto text = utf8ToCp1251(line.substr(0, tab));
        ASSERT_TRUE(text) << line;
        const std::string expected = line.substr(tab + 1);
        const auto value = numberAnswerValue(*text);
        if (expected == "-") {
            EXPECT_FALSE(value) << line;
        } else {
            ASSERT_TRUE(value) << line;
            EXPECT_DOUBLE_EQ(*value, std::stod(expected)) << line;
        }
        ++rows;
    }
    EXPECT_GT(rows, 40);
}

QuestionRecord question(std::vector<std::string> answers, int right) {
    QuestionRecord q;
    q.Question = "?";
    q.AnswerA = *utf8ToCp1251(answers[0]);
    q.AnswerB = *utf8ToCp1251(answers[1]);
    q.AnswerC = *utf8ToCp1251(answers[2]);
    q.AnswerD = *utf8ToCp1251(answers[3]);
    q.CorrectAnswer = static_cast<std::uint8_t>(kAnswerA + right);
    return q;
}

// The right number's place counts from the smallest whatever the order; a tie with the
// right number or a descending pair breaks the order; lengths count characters, not bytes.
TEST(QuestionTells, CountsPlacesOrderAndLength) {
    QuestionBase base;
    auto& one = base.levels[0];
    one.push_back(question({"10", "20", "30", "40"}, 2));
    one.push_back(question({"40 км", "30 км", "20 км", "10 км"}, 0));
    one.push_back(question({"5", "5", "6", "7"}, 1));
    one.push_back(question({"1/100", "1/12", "1/16", "1/20"}, 0));
    one.push_back(question({"ёж", "ёлка", "ель", "ёрш"}, 1));
    one.push_back(question({"ёж", "ёлка", "ёлки", "ёрш"}, 1));
    const BaseTells tells = measureTells(base);
    EXPECT_EQ(tells.levels[0].questions, 6);
    EXPECT_EQ(tells.levels[0].rightLetters, (std::array<int, 4>{2, 3, 1, 0}));
    EXPECT_EQ(tells.levels[0].longestRight, 2) << "1/100 and ёлка";
    EXPECT_EQ(tells.numbers.questions, 3);
    EXPECT_EQ(tells.numbers.rightPlaces, (std::array<int, 4>{1, 0, 1, 1}));
    using At = std::pair<int, std::size_t>;
    EXPECT_EQ(tells.numbers.unordered, (std::vector<At>{{1, 1}, {1, 2}}));
    EXPECT_EQ(tellFigures(tells)[0], "level 1: 6 questions, right A 33.3 %, B 50.0 %, C 16.7 %, "
                                     "D 0.0 %; right strictly the longest 33.3 %");
    EXPECT_EQ(tellFigures(tells)[15], "number answers: 3 questions, right in place 1 33.3 %, "
                                      "2 0.0 %, 3 33.3 %, 4 33.3 %; 2 not ascending");
}

} // namespace
} // namespace kv::tool
