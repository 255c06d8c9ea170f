// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/question_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Answers are addressed by slot 0..3 (A..D) inside the rules; the codes 231..234 name them in
// the question files, the clicks and the judging.
std::optional<int> answerSlot(std::uint8_t code);
std::uint8_t answerCode(int slot);

using AnswerFlags = std::array<bool, 4>;
// Texts of the four answers A..D as the player sees them, Windows-1251 bytes.
using AnswerTexts = std::array<std::string, 4>;

// Which of the player's buttons are live. The start button is absent on purpose: only the
// sign-in decides it, and nothing in the play touches it.
struct PlayerControls {
    AnswerFlags answers{};
    bool fifty = false;
    bool audience = false;
    bool phone = false;
    bool back = false;
    bool takeMoney = false;

    bool operator==(const PlayerControls&) const = default;
};

// While a sequence of the game runs (an answer judged, a lifeline, the money taken) the
// player can press nothing.
PlayerControls controlsDuringSequence();

// Between games: only the way back to the menu is open.
PlayerControls controlsAtReset();

enum class Verdict {
    Right,            // levels 1..14 except the safe ones; the next question follows
    RightOnSafeLevel, // levels 5 and 10; the next question follows
    Million,          // level 15; the game is won
    Wrong,            // the game is lost
};

struct Judgement {
    Verdict verdict = Verdict::Wrong;
    // The banner over the answer area after the verdict, amounts with thousands points.
    std::string banner;
    // Roubles to add to the player's account; only the two endings book anything.
    int bookedMoney = 0;

    bool nextQuestionFollows() const {
        return verdict == Verdict::Right || verdict == Verdict::RightOnSafeLevel;
    }
};

// The state of the game on the game screen; one instance lives as long as the program.
// The pause flags (running, skip) and the screen frame's flags (painting, closing) belong to
// the pause service and the screen, not to the game.
struct GameSession {
    std::uint8_t level = 0; // question on screen, 1..15; 0 until the first one is shown
    std::uint8_t correctAnswer = 0;
    std::int32_t wonMoney = 0;  // prize of the highest level answered right in this game
    std::int32_t safeMoney = 0; // what a wrong answer still leaves: 0, 1000 or 32000
    std::uint16_t playerIndex = 0;
    bool isNewPlayer = false;
    // From the start of a game to the reset that ends it. The sign-in cannot change meanwhile:
    // whatever its boxes report, the start button stays dead.
    bool inProgress = false;
    bool moneyTaken = false; // an answer click now only reveals what would have happened
    bool firstClick = false; // the next answer click may be held back by the host's doubt
    bool fiftyAvailable = false;
    bool audienceAvailable = false;
    bool phoneAvailable = false;
    bool audienceShown = false;
    AnswerFlags answerEnabled{};                // 50:50 clears two of them until the next question
    std::array<QuestionRecord, 15> questions{}; // level n asks questions[n - 1]

    // A new game: all lifelines back, nothing taken, nothing won, the first click may be doubted.
    void beginGame();

    // Moves on to the next level's question: its right answer, all four answers choosable.
    void showNextQuestion();

    // The question of the current level (the first one while the level is still 0).
    const QuestionRecord& currentQuestion() const;

    // The current question's answers as shown: answers removed by 50:50 are empty.
    AnswerTexts shownAnswerTexts() const;

    bool isCorrect(std::uint8_t code) const { return code == correctAnswer; }
    int lifelinesLeft() const;

    // The live buttons while the player may act on an open question. Once the money is taken it
    // cannot be taken again, but the unused lifelines and the enabled answers stay open.
    PlayerControls controlsWhilePlayerActs() const;

    // An answer is accepted (not held back). The next click may be doubted again. Returns true
    // when the audience chart is on screen and must come down now; on the start (level 0) it stays.
    bool acceptAnswer();

    // Judges the accepted answer on the current level and climbs the ladder when it is right:
    // wonMoney becomes the level's prize and a safe level fixes the guaranteed sum. A wrong
    // answer books the guaranteed sum, the top prize books a million.
    Judgement judge(std::uint8_t code);

    // The player takes what he has won; the returned roubles go to his account at once.
    int takeMoney();

    // The screen's reset between games: the game is over and the audience chart goes; level,
    // money, lifelines and the click flags stay until the next game starts.
    void reset() {
        inProgress = false;
        audienceShown = false;
    }
};

// The second banner of the top prize: the player's name (Windows-1251) and the title.
std::string millionaireBanner(std::string_view playerName);

// The banner when the money is taken: plain digits, unlike the ladder banners.
std::string takeMoneyBanner(int amount);

} // namespace kv
