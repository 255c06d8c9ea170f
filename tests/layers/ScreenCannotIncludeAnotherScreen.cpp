// SPDX-License-Identifier: GPL-3.0-or-later
// A screen never includes another screen's header: the rating screen reaches the shop through
// the screen host.
#include "records/rating_screen.h"

#include "shop/shop_screen.h"
