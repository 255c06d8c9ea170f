// SPDX-License-Identifier: GPL-3.0-or-later
// Along the direction: a screen's file includes its own header, the platform and the core.
#include "shop/shop_screen.h"

#include "data/settings.h"
#include "records/player_table.h"
#include "ui/screen_frame.h"
