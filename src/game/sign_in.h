// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/player_table.h"

#include <optional>
#include <string>

namespace kv {

// The sign-in before a game: the typed name decides what the host says, which box asks for
// attention by blinking and whether the game may start.
enum class SignInState {
    NoName,      // the name box is empty
    TooShort,    // one or two characters
    Unstorable,  // a name the player files cannot hold; refused rather than lost at saving
    TooLong,     // a name too long for its player file; refused rather than lost at saving
    DamagedFile, // a new name whose player file is there but could not be read
    TableFull,   // a new name, but the player table has no room left
    NewPlayer,   // an acceptable name nobody has yet: a password may be given
    KnownPlayer, // a listed player: greeted, no password asked here
};

enum class BlinkingBox { None, Name, Password };

struct SignInView {
    SignInState state = SignInState::NoName;
    std::string hostText; // Windows-1251
    bool startActive = false;
    bool passwordShown = false;
    BlinkingBox blinking = BlinkingBox::Name;
};

// Names need at least three characters; nothing else about them is checked here.
inline constexpr std::size_t kMinNameLength = 3;

// Evaluates the name box. `name` is the typed name as Windows-1251 bytes, or nothing when it
// holds a character that code page lacks (such a name can never be stored). `known` says
// whether it equals a listed player's name exactly, letter case included; for a name that is
// not known, `refusal` says why it cannot become a new player (PlayerTable's verdict).
SignInView evaluateSignIn(const std::optional<std::string>& name, bool known,
                          NewNameRefusal refusal);

// What the host says (Windows-1251) when a new name is refused.
std::string refusalText(NewNameRefusal refusal);

} // namespace kv
