// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/player_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The rating screen's rows: up to rows players, highest rating first. Each pick is the first
// remaining player (table order) whose rating is above every earlier one and above 0, so equal
// ratings keep table order, and with no rating above 0 the first remaining player is taken.
std::vector<std::size_t> bestPlayers(const PlayerTable& table, std::size_t rows = 12);

// A rating as the screen shows it: divided by 10000, three decimals, a point ("0.050").
std::string ratingText(std::int32_t rating);

} // namespace kv
