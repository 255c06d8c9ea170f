// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer knows no screen.
#include "ui/screen_frame.h"

#include "game/game_screen.h"
