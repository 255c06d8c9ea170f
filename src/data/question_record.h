// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace kv {

// Answer codes name the answers A..D everywhere: files, clicks, judging, lifelines.
inline constexpr std::uint8_t kAnswerA = 231;
inline constexpr std::uint8_t kAnswerB = 232;
inline constexpr std::uint8_t kAnswerC = 233;
inline constexpr std::uint8_t kAnswerD = 234;

// One drawn question. Texts are Windows-1251 bytes; font sizes are points before the
// FontSize setting is added.
struct QuestionRecord {
    std::string Question;
    std::string AnswerA, AnswerB, AnswerC, AnswerD;
    std::uint8_t CorrectAnswer = 0;
    std::uint8_t QuestionFontSize = 0;
    std::uint8_t AnswerFontSize = 0;

    bool operator==(const QuestionRecord&) const = default;
};

} // namespace kv
