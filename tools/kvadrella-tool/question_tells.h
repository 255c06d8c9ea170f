// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/question_base.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::tool {

// The value of an answer that is a number written in digits, optionally with a unit, as the
// README's "Question sources" defines it ("1 500", "3,14", "-196 °C", "1812 г."); empty for
// any other answer. The text is Windows-1251.
std::optional<double> numberAnswerValue(std::string_view cp1251);

// Hints that give a question's answer away without knowing it, counted over a base.
struct LevelTells {
    int questions = 0;
    std::array<int, 4> rightLetters{}; // questions whose right answer is A, B, C, D
    int longestRight = 0;              // right answer strictly longer than each other one
};
// Number questions: all four answers are numbers.
struct NumberTells {
    int questions = 0;
    std::array<int, 4> rightPlaces{}; // right number's place among the four, smallest first
    std::vector<std::pair<int, std::size_t>> unordered; // (level, index): not ascending A..D
};
struct BaseTells {
    std::array<LevelTells, kLevelCount> levels;
    NumberTells numbers;
};

BaseTells measureTells(const QuestionBase& base);

// The figures, one line per level and one for the number questions, in percent.
std::vector<std::string> tellFigures(const BaseTells& tells);

// The limits: each letter right in 20-30 % of a level's questions, the right answer strictly
// the longest in at most 30 %, number answers ascending and each place right in 15-35 % of
// the number questions. A share is judged only over at least minimumCount questions (a level
// or the number questions), since a few questions give too coarse a share to judge; the order
// of the numbers is judged in every question. where(level, index) names a question.
std::vector<std::string>
tellProblems(const BaseTells& tells, int minimumCount,
             const std::function<std::string(int level, std::size_t index)>& where);

} // namespace kv::tool
