// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_tells.h"

#include <algorithm>
#include <charconv>

namespace kv::tool {
namespace {

// Windows-1251 bytes the number rule names.
constexpr unsigned char kNoBreakSpace = 0xA0, kEnDash = 0x96, kDegree = 0xB0;
constexpr unsigned char kCapitalYo = 0xA8, kSmallYo = 0xB8;

// Digits are the ASCII '0'..'9' only; readNumber and digitsAt use this to find runs.
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
// A blank is either an ASCII space or the no-break space, so "1 500" and "-196 °C" parse with
// either kind of space.
bool isBlank(unsigned char c) {
    return c == ' ' || c == kNoBreakSpace;
}
// In Windows-1251 every byte from 0xC0 up is a Cyrillic letter. Yo and yo lie outside that block,
// so they are listed apart.
bool isLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == kCapitalYo ||
           c == kSmallYo;
}
// A unit word may also begin with '°' or '%', so "-196 °C" and "40 %" are read as a number with a
// unit.
bool startsUnitWord(unsigned char c) {
    return isLetter(c) || c == kDegree || c == '%';
}
bool continuesUnitWord(unsigned char c) {
    return startsUnitWord(c) || c == '/' || c == '.';
}

// Gives the length of the digit run starting at at. It is 0 when at is at or past the end, so
// callers may probe at + 1 without their own bounds check.
std::size_t digitsAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - at;
}

// Reads the number at the start of text into ascii ("-1500.5"); returns where it ends, or
// npos when text does not start with one.
std::size_t readNumber(std::string_view text, std::string& ascii) {
    std::size_t at = 0;
    // A hyphen and an en dash both mark a negative number, and either one is written as '-' so
    // from_chars can read it.
    if (!text.empty() && (text[0] == '-' || static_cast<unsigned char>(text[0]) == kEnDash)) {
        ascii += '-';
        ++at;
    }
    std::size_t run = digitsAt(text, at);
    // No digit at all, or a sign with no digit after it, means the text is not a number.
    if (run == 0) return std::string_view::npos;
    ascii += text.substr(at, run);
    at += run;
    // Thousands: a first group of one to three digits, then groups of three after a blank.
    while (run <= 3 && at < text.size() && isBlank(static_cast<unsigned char>(text[at])) &&
           digitsAt(text, at + 1) == 3) {
        ascii += text.substr(at + 1, 3);
        at += 4;
    }
    // A comma or a point counts as the decimal separator only when digits follow it: "3,14" gives
    // "3.14". A bare trailing comma is left for isUnit, which rejects it.
    if (at < text.size() && (text[at] == ',' || text[at] == '.') && digitsAt(text, at + 1) > 0) {
        run = digitsAt(text, at + 1);
        ascii += '.';
        ascii += text.substr(at + 1, run);
        at += 1 + run;
    }
    return at;
}

// A unit: words of letters, '°', '%', '/' and '.', each starting with a letter, '°' or '%',
// the first one right after the number or after one blank, the others after one blank.
bool isUnit(std::string_view text) {
    // Each round allows one optional blank and then needs a word start, so two blanks or a
    // trailing blank return false. An empty rest returns true, which lets a bare number through.
    // Two words glued together fail because the second one cannot start until a blank comes.
    std::size_t at = 0;
    while (at < text.size()) {
        if (isBlank(static_cast<unsigned char>(text[at]))) ++at;
        if (at == text.size() || !startsUnitWord(static_cast<unsigned char>(text[at])))
            return false;
        while (at < text.size() && continuesUnitWord(static_cast<unsigned char>(text[at])))
            ++at;
    }
    return true;
}

std::string tenthsOfPercent(int part, int whole) {
    // Rounds half up to tenths of a percent: 7 of 30 gives (7000 + 15) / 30 = 233, printed "23.3
    // %". A zero whole prints "0.0 %" instead of dividing by zero.
    const long tenths = whole == 0 ? 0 : (part * 1000L + whole / 2) / whole;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %";
}

std::string shareText(int part, int whole) {
    return std::to_string(part) + " of " + std::to_string(whole) + " questions (" +
           tenthsOfPercent(part, whole) + ")";
}

// Cross-multiplies in long, so there is no rounding and both bounds are inclusive. For example, 6
// of 20 gives 600 against 30 * 20 = 600, which is within 20-30. A zero whole with a zero part
// passes.
bool shareWithin(int part, int whole, int lowPercent, int highPercent) {
    return part * 100L >= lowPercent * static_cast<long>(whole) &&
           part * 100L <= highPercent * static_cast<long>(whole);
}

// The answers are in order A..D, so an index 0..3 lines up with CorrectAnswer - kAnswerA.
std::array<const std::string*, 4> answersOf(const QuestionRecord& q) {
    return {&q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD};
}

// A question counts here only when all four answers read as numbers; the first non-number ends the
// check. With right -1 the question is still counted and its order is still checked, but no place
// is recorded.
void countNumbers(const QuestionRecord& q, int right, int level, std::size_t index,
                  NumberTells& numbers) {
    std::array<double, 4> values{};
    const auto answers = answersOf(q);
    for (int a = 0; a < 4; ++a) {
        const auto value = numberAnswerValue(*answers[a]);
        if (!value) return;
        values[a] = *value;
    }
    ++numbers.questions;
    // greater_equal finds the first neighbour pair that is not strictly rising, so equal
    // neighbours count as unordered too: 1, 2, 2, 3 is reported.
    if (std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) != values.end())
        numbers.unordered.emplace_back(level, index);
    if (right < 0) return;
    // The place is the number of strictly smaller values. For 10, 20, 30, 40 with right answer C,
    // below is 2, which the report shows as place 3.
    const auto below =
        std::count_if(values.begin(), values.end(), [&](double v) { return v < values[right]; });
    ++numbers.rightPlaces[below];
}

void countQuestion(const QuestionRecord& q, int level, std::size_t index, BaseTells& tells) {
    // Levels are 1-based, while the tells array starts at 0.
    LevelTells& counts = tells.levels[level - 1];
    ++counts.questions;
    const int right = q.CorrectAnswer - kAnswerA;
    // A code outside the four answer codes still adds to questions but to no letter, so the letter
    // shares of such a level add up to less than 100 %.
    const bool valid = right >= 0 && right < 4;
    countNumbers(q, valid ? right : -1, level, index, tells.numbers);
    if (!valid) return;
    ++counts.rightLetters[right];
    const auto answers = answersOf(q);
    const std::size_t rightLength = answers[right]->size();
    // Lengths are in bytes, which for single-byte Windows-1251 are characters. The count grows
    // only when every other answer is strictly shorter, so a tie for the longest does not count.
    if (std::all_of(answers.begin(), answers.end(), [&](const std::string* a) {
            return a == answers[right] || a->size() < rightLength;
        })) {
        ++counts.longestRight;
    }
}

} // namespace

std::optional<double> numberAnswerValue(std::string_view cp1251) {
    std::string ascii;
    const std::size_t end = readNumber(cp1251, ascii);
    if (end == std::string_view::npos || !isUnit(cp1251.substr(end))) return std::nullopt;
    double value = 0;
    // ascii holds only an optional '-', digits and at most one '.', which from_chars reads as a
    // plain decimal.
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return value;
}

BaseTells measureTells(const QuestionBase& base) {
    BaseTells tells;
    // The index passed on is the question's position within its level; unordered records it and
    // where() turns it into a name.
    for (int level = 1; level <= kLevelCount; ++level) {
        const auto& questions = base.levels[level - 1];
        for (std::size_t i = 0; i < questions.size(); ++i)
            countQuestion(questions[i], level, i, tells);
    }
    return tells;
}

std::vector<std::string> tellFigures(const BaseTells& tells) {
    std::vector<std::string> lines;
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelTells& counts = tells.levels[level - 1];
        // For example: "level 1: 30 questions, right A 23.3 %, B 26.7 %, C 25.0 %, D 25.0 %; right
        // strictly the longest 10.0 %".
        std::string line = "level " + std::to_string(level) + ": " +
                           std::to_string(counts.questions) + " questions, right";
        for (int a = 0; a < 4; ++a) {
            line += std::string(a == 0 ? " " : ", ") + static_cast<char>('A' + a) + " " +
                    tenthsOfPercent(counts.rightLetters[a], counts.questions);
        }
        lines.push_back(line + "; right strictly the longest " +
                        tenthsOfPercent(counts.longestRight, counts.questions));
    }
    const NumberTells& numbers = tells.numbers;
    std::string line =
        "number answers: " + std::to_string(numbers.questions) + " questions, right in place";
    for (int place = 0; place < 4; ++place) {
        line += std::string(place == 0 ? " " : ", ") + std::to_string(place + 1) + " " +
                tenthsOfPercent(numbers.rightPlaces[place], numbers.questions);
    }
    lines.push_back(line + "; " + std::to_string(numbers.unordered.size()) + " not ascending");
    return lines;
}

std::vector<std::string>
tellProblems(const BaseTells& tells, int minimumCount,
             const std::function<std::string(int level, std::size_t index)>& where) {
    std::vector<std::string> problems;
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelTells& counts = tells.levels[level - 1];
        // A level with fewer than minimumCount questions is skipped whole, the longest-answer
        // check included.
        if (counts.questions < minimumCount) continue;
        const std::string at = "level " + std::to_string(level) + ": the right answer is ";
        for (int a = 0; a < 4; ++a) {
            // Each letter is judged on its own, so one level can report up to four letter
            // problems.
            if (shareWithin(counts.rightLetters[a], counts.questions, 20, 30)) continue;
            problems.push_back(at + static_cast<char>('A' + a) + " in " +
                               shareText(counts.rightLetters[a], counts.questions) +
                               ", outside 20-30 %");
        }
        if (!shareWithin(counts.longestRight, counts.questions, 0, 30)) {
            problems.push_back(at + "strictly the longest in " +
                               shareText(counts.longestRight, counts.questions) +
                               ", more than 30 %");
        }
    }
    const NumberTells& numbers = tells.numbers;
    // Order problems are listed for every number question before the count check below, so a small
    // base still gets them.
    for (const auto& [level, index] : numbers.unordered)
        problems.push_back(where(level, index) + ": the numbers are not in ascending order");
    // Below minimumCount number questions only the place shares are skipped.
    if (numbers.questions < minimumCount) return problems;
    for (int place = 0; place < 4; ++place) {
        if (shareWithin(numbers.rightPlaces[place], numbers.questions, 15, 35)) continue;
        problems.push_back(
            "number answers: the right one is in place " + std::to_string(place + 1) + " in " +
            shareText(numbers.rightPlaces[place], numbers.questions) + ", outside 15-35 %");
    }
    return problems;
}

} // namespace kv::tool
