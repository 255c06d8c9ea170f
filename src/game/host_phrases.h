// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game_session.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

class RandomSource;

// The host's phrase groups, one per moment of the game.
enum class HostGroup : std::uint8_t {
    GameStart = 1,
    NextQuestion = 2, // the session's level already holds the new question's number
    AnswerAccepted = 3,
    RightAnswer = 4,
    WrongAnswer = 5,
    FiftyFifty = 6,
    MoneyTaken = 7, // ... and the player is asked which answer he would have chosen
    PickRightAfterTaking = 8,
    PickWrongAfterTaking = 9,
    Million = 10,
    AudienceVoting = 11,
    AudienceVoted = 12,
};

// What the host's phrases may mention. Texts are Windows-1251 bytes.
struct HostContext {
    std::string playerName; // the signed-in player
    int level = 0;          // the question on screen; also names its prize
    int wonMoney = 0;
    int safeMoney = 0;
    bool fiftyAvailable = false;
    bool audienceAvailable = false;
    bool phoneAvailable = false;
    std::string correctAnswerText; // the right answer as shown; empty without a valid answer code

    int lifelinesLeft() const {
        return int(fiftyAvailable) + int(audienceAvailable) + int(phoneAvailable);
    }
};

// Gathers the context from the game; `shown` are the answer texts on screen.
HostContext hostContext(const GameSession& session, std::string_view playerName,
                        const AnswerTexts& shown);

// Number of phrases of a group; 0 for a number outside 1..12.
int phraseCount(HostGroup group);

// Phrase `row` of a group, its slots filled (character 13 breaks the line). Empty for a group or
// row that does not exist.
std::optional<std::string> hostPhrase(HostGroup group, int row, const HostContext& context);

// The host speaks at a moment of the game: reseeds and draws one phrase of the group, each
// equally likely, remembering nothing of earlier draws. A group outside 1..12 says nothing
// (the host's text stays as it is) and draws nothing.
std::optional<std::string> messages(HostGroup group, const HostContext& context,
                                    RandomSource& random);

// The thinking timer fires every 30 s while the player decides.
// Right after a safe level was reached nothing can be lost, and the host says so.
bool thinkingUsesSafeLevelTable(const HostContext& context);
inline constexpr int kSafeLevelTimerRows = 8;
inline constexpr int kGeneralTimerRows = 47; // rows 24..46 clear the host's text
std::string safeLevelTimerPhrase(int row, const HostContext& context);
std::string generalTimerPhrase(int row, const HostContext& context);

// One timer event: reseeds, draws a row of the table that fits and returns its text; an empty
// text clears the host's label.
std::string thinkingTimerPhrase(const HostContext& context, RandomSource& random);

} // namespace kv
