// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game_session.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

class RandomSource;

// ---- 50:50 ----

// The two wrong answers that draw r (0..2) removes. With w1, w2, w3 the wrong answers in
// letter order, r = 0 removes w1 and w2, r = 1 w2 and w3, r = 2 w1 and w3: each pair equally
// likely, the right answer always stays. Nothing for an invalid answer code or draw.
std::optional<std::array<int, 2>> fiftyFiftyRemoval(std::uint8_t correctAnswer, int r);

// Removes two wrong answers of the current question: reseeds, draws the pair and disables the
// two answers until the next question. Returns the removed slots (whose texts go empty).
std::optional<std::array<int, 2>> removeTwoWrongAnswers(GameSession& session, RandomSource& random);

// ---- Phone a friend ----

inline constexpr int kFriendSpeeches = 10;

// The friend's own pick: any of the four at random (reseeded) while all four are enabled, so it
// may be the right one; after 50:50 the later-lettered of the answers left, right or wrong.
// Empty when no answer is enabled.
std::optional<int> friendsPick(const AnswerFlags& enabled, RandomSource& random);

// Speech p (0..9) of the friend. `correct` is the right answer's text, `pick` his own pick,
// `suggested` what he recommends; some speeches name the right answer, one names none.
std::string friendSpeech(int p, std::string_view correct, std::string_view pick,
                         std::string_view suggested);

// The friend's answer as the host's label shows it: a heading, a line break, the speech quoted.
std::string phoneAnswerText(std::string_view speech);

struct FriendsAnswer {
    std::optional<int> pick;
    bool suggestsCorrect = false; // he recommends the right answer rather than his pick
    int speech = 0;
    std::string text; // framed, Windows-1251
};

// Calls the friend about the current question; `shown` are the answer texts on screen. Draws
// his pick (see above), then without reseeding whether he recommends the right answer (one in
// three) or his pick, then, reseeded, which speech he makes.
FriendsAnswer callFriend(const GameSession& session, const AnswerTexts& shown,
                         RandomSource& random);

// ---- Ask the audience ----

// A vote: whole percentages for A..D summing to 100.
using AudienceShares = std::array<int, 4>;

// The right answer gets 100 - x1 - x2 - x3, the wrong answers x1, x2, x3 in letter order. The
// vote ignores 50:50: removed answers still get their share. Nothing for an invalid code.
std::optional<AudienceShares> audienceShares(std::uint8_t correctAnswer, int x1, int x2, int x3);

// The audience votes on the current question: reseeds and draws x1, x2, x3 each in 0..32.
std::optional<AudienceShares> audienceVote(const GameSession& session, RandomSource& random);

// The chart: bars stand on one base line and are 1.5 pixels per percent, truncated.
inline constexpr int kAudienceBaseLine = 357;
struct AudienceBar {
    std::string label; // "47%"
    int height = 0;
    int top = kAudienceBaseLine;
};
AudienceBar audienceBar(int share);

} // namespace kv
