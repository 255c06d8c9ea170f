// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer knows no record type.
#include "ui/screen_frame.h"

#include "records/player_table.h"
