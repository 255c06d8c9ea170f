// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules walkthrough: an animated tour of the game screen that the about screen starts. The
// host explains the ladder, the two safe levels, the three lifelines (each shown on a fixed
// sample question) and taking the money, while the screen lights what he talks about. The
// script is data, one row per action, in the order they happen; the game screen performs the
// rows and pauses where a row says so.

#include "game/lifelines.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv {

enum class WalkthroughAction : std::uint8_t {
    ShowSampleQuestion, // the fixed question and its answers fill the question and answer labels
    ClearSkip,          // a Space pressed since the last pause is forgotten
    Say,                // `text` becomes the host's words
    SayFriendsAnswer,   // the friend's answer, framed as the phone lifeline frames it
    Wait,               // a pause of `seconds`
    WaitWhileSoundOn,   // a pause of `seconds` that happens only while sound is on
    ClimbLadder,        // rows `first` .. `last` are reached in turn, a pause of `seconds` each
    LightLadderRow,     // row `first` is reached (the row below returns to rest)
    DimLadderRow,       // row `first` turns transparent again
    Blink,              // `button` lit and back `times` times (see kBlinkHalfSeconds)
    PauseMusic,         // the music holds while an effect sounds ...
    ResumeMusic,        // ... and plays on from where it stopped
    PlayEffect,         // `text` names the sound file for the effects channel
    EmptyAnswers,       // answers `first` .. `last` (slots, 0 = A) lose their texts
    RestoreAnswers,     // answers `first` .. `last` get their sample texts back
    ShowVote,           // the audience chart shows kWalkthroughVote
    EmptyVote,          // the chart's pictures and percentages are emptied
};

// The buttons whose pictures blink.
enum class WalkthroughButton : std::uint8_t { Fifty, Phone, Audience, TakeMoney };

struct WalkthroughStep {
    WalkthroughAction action{};
    std::string_view text = {}; // UTF-8
    double seconds = 0;
    int first = 0; // ladder rows 1 .. 15, or answer slots 0 .. 3
    int last = 0;
    WalkthroughButton button{};
    int times = 0;
};

// The music that accompanies the whole walkthrough, started before the first row.
inline constexpr std::string_view kWalkthroughMusic = "fonmusic1.wav";
// One blink: the picture in the entered colour for this long, then in its resting colour.
inline constexpr double kBlinkHalfSeconds = 0.5;
// The fixed vote of the audience in the walkthrough, A .. D.
inline constexpr AudienceShares kWalkthroughVote{60, 21, 9, 10};

// The sample question and its answers A .. D, Windows-1251. The script treats A as right.
struct SampleQuestion {
    std::string question;
    AnswerTexts answers;
};
SampleQuestion walkthroughSampleQuestion();

// The rows of the script, steps 2 to 13 in order. Before them the music starts; after them
// the screen is put back for a game and the about screen returns.
std::span<const WalkthroughStep> walkthroughScript();

// The host's words of a Say or SayFriendsAnswer row, Windows-1251 (character 13 breaks a line).
std::string walkthroughWords(const WalkthroughStep& step);

} // namespace kv
