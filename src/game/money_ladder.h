// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The fifteen prize levels of a game: level 1 is the first question (100 roubles), level 15 the
// top prize. Levels 5 and 10 are safe: once answered, a wrong answer later cannot take them away.
class MoneyLadder {
public:
    static constexpr int kLevels = 15;
    static constexpr int kTopPrize = 1000000;

    // Roubles for answering `level` right; 0 for any number outside 1..15.
    static int prize(int level);

    // Levels 5 and 10.
    static bool isSafeLevel(int level);

    // The guaranteed sum once `level` is answered right, given the sum guaranteed before it.
    static int safeMoneyAfter(int level, int safeBefore);

    // How a ladder row looks. The safe levels and the top prize rest in the bright caption
    // colour so they stand out on the idle ladder; the reached row is filled.
    enum class RowLook {
        Idle,          // TextActivate on a transparent background
        IdleMilestone, // TextEnter on a transparent background
        Reached,       // TextEnter on an opaque ButtonEnter background
    };
    static RowLook idleLook(int level);

    struct RowChange {
        int level;
        RowLook look;
    };
    // Marking level `n` as reached: the row below returns to rest, then row n lights up.
    // Only the latest reached row is ever lit. n = 0 changes nothing.
    static std::vector<RowChange> changesOnReaching(int n);
};

// A level's number as its ladder row writes it: "  1" .. "  9" behind two blanks, "10" .. "15"
// as they are.
std::string levelNumberText(int level);

// An amount as the ladder writes it: thousands grouped by points ("0", "500", "1.000.000").
std::string ladderText(int amount);

// An amount as the host says it: plain digits ("32000").
std::string plainAmount(int amount);

// The large banner over the answer area: the amount framed by asterisks and three blanks.
std::string amountBanner(std::string_view amountText);

} // namespace kv
