// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_fit.h"

#include "data/text_encoding.h"
#include "ui/fonts.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Texts are written in UTF-8 and stored as CP1251 like real records, and the conversion result is
// dereferenced unchecked, so every test string must have a CP1251 form. The same answer fills all
// four answer slots with the first marked right, and the last two fields carry the question and
// answer point sizes.
QuestionRecord question(const std::string& text, const std::string& answer, int questionPoints,
                        int answerPoints) {
    const std::string q = *utf8ToCp1251(text);
    const std::string a = *utf8ToCp1251(answer);
    return {q,
            a,
            a,
            a,
            a,
            kAnswerA,
            static_cast<std::uint8_t>(questionPoints),
            static_cast<std::uint8_t>(answerPoints)};
}

// A question wraps into the label's two lines or fails; an answer must fit one line.
TEST(TextFit, MeasuresQuestionAndAnswersAtTheirStoredSizes) {
    installFontSubstitutes();
    const std::string shortQuestion = "Какой город является столицей Франции?";
    const std::string longQuestion =
        "Какой из этих городов, расположенных на берегах великой реки, был основан раньше "
        "других и долгое время служил столицей большого и богатого княжества на северо-востоке?";
    const std::string longAnswer = "Михаил Осипович Доливо-Добровольский";
    struct Row {
        const char* name;
        QuestionRecord record;
        std::size_t problems;
    } rows[] = {
        {"short texts fit", question(shortQuestion, "Париж", 14, 14), 0},
        {"three lines are too high at 14 pt", question(longQuestion, "Париж", 14, 14), 1},
        {"the same question fits two lines at 10 pt", question(longQuestion, "Париж", 10, 14), 0},
        {"a long answer is too wide in all four labels",
         question(shortQuestion, longAnswer, 14, 14), 4},
        {"the long answer fits at 10 pt", question(shortQuestion, longAnswer, 14, 10), 0},
    };
    // Each problem is one text that does not fit; the long answer placed in four labels gives
    // four, and the first problem is printed on failure.
    for (const auto& row : rows) {
        const auto problems = questionFitProblems(row.record);
        EXPECT_EQ(problems.size(), row.problems)
            << row.name << (problems.empty() ? "" : ": " + problems.front());
    }
}

} // namespace
} // namespace kv
