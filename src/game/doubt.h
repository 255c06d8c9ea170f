// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game_session.h"
#include "game/host_phrases.h"

#include <optional>
#include <string>
#include <string_view>

namespace kv {

class RandomSource;

// Before a first answer click is taken, the host may doubt it: where money can be lost, the
// click is usually held back, with or without a doubting question, and the next click is final.
// The host doubts a right answer less often (a draw of 60 rows instead of 25) yet accepts it
// at once less often too, so the doubt tells the player nothing certain.
enum class DoubtAction {
    Phrase, // the host asks his question; the click is held back
    Hold,   // the click is held back silently
    Accept, // the click is taken at once
};

struct DoubtRow {
    DoubtAction action = DoubtAction::Hold;
    std::string phrase; // Windows-1251; only for DoubtAction::Phrase
};

inline constexpr int kDoubtRowsForRightAnswer = 60;
inline constexpr int kDoubtRowsForWrongAnswer = 25;

// Row `r` of the doubt table. The phrases may name the player, the money a wrong answer would
// cost (won minus safe) and `chosenText`, the clicked answer as shown; one asks about the
// lifelines while any is left, else about taking the money.
DoubtRow doubtRow(int r, const HostContext& context, std::string_view chosenText);

struct DoubtDecision {
    bool held = false;
    std::optional<std::string> phrase; // the host's question, when he asks one
};

// An answer click reaches the play: decides whether it is held back. Nothing is doubted when
// nothing can be lost (won equals safe: the first question and the one after each safe level)
// or when this click follows one already held back. Every click spends the first-click chance.
DoubtDecision considerDoubt(GameSession& session, std::uint8_t code, std::string_view playerName,
                            std::string_view chosenText, RandomSource& random);

} // namespace kv
