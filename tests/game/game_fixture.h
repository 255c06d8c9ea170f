// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game_session.h"

#include <string>

namespace kv {

// Fifteen questions whose right answers cycle A, B, C, D, A...; answer texts name their
// level and letter ("5C"), so a test sees which question a text came from.
inline std::array<QuestionRecord, 15> cyclingQuestions() {
    std::array<QuestionRecord, 15> questions;
    for (int level = 1; level <= 15; ++level) {
        QuestionRecord& q = questions[static_cast<std::size_t>(level - 1)];
        const std::string n = std::to_string(level);
        q.Question = "Q" + n;
        q.AnswerA = n + "A";
        q.AnswerB = n + "B";
        q.AnswerC = n + "C";
        q.AnswerD = n + "D";
        q.CorrectAnswer = answerCode((level - 1) % 4);
    }
    return questions;
}

// A game started and played right up to and including `level`'s question being shown.
inline GameSession sessionAtQuestion(int level) {
    GameSession session;
    session.questions = cyclingQuestions();
    session.beginGame();
    session.showNextQuestion();
    while (session.level < level) {
        session.judge(session.correctAnswer);
        session.showNextQuestion();
    }
    return session;
}

inline std::uint8_t wrongAnswerOf(const GameSession& session) {
    return session.correctAnswer == kAnswerD ? kAnswerA : std::uint8_t(session.correctAnswer + 1);
}

} // namespace kv
