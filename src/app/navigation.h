// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The navigation seam between the screens and the screen host. Screens never include each
// other: a screen names where to go, and the host, which owns the six screens, does the move.

#include <cstdint>

namespace kv {

enum class ClickKind;

// Walkthrough is the game screen entered for the rules walkthrough rather than for a game.
enum class ScreenId : std::uint8_t { Menu, About, Options, Rating, Game, Shop, Walkthrough };

class Navigator {
public:
    // Leaves the visible screen for `target`: the click sound (none for ClickKind::None, a move
    // the program makes by itself), the visible screen's off(), the target's on(), the left
    // screen may close again, and the target is shown.
    virtual void goTo(ScreenId target, ClickKind click) = 0;
    // Ends the program with exit status `status`: every pause ends, the sound channels close,
    // the unpacked assets are removed, the window hides and the display mode goes back.
    virtual void endProgram(int status) = 0;

protected:
    ~Navigator() = default;
};

} // namespace kv
