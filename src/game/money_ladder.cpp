// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/money_ladder.h"

#include <array>

namespace kv {
namespace {

// Index level - 1 holds the prize for level.
constexpr std::array<int, MoneyLadder::kLevels> kPrizes = {
    100,   200,    300,    500,    1000,
    2000,  4000,   8000,   16000,  32000,
    64000, 125000, 250000, 500000, MoneyLadder::kTopPrize,
};

bool onLadder(int level) {
    return level >= 1 && level <= MoneyLadder::kLevels;
}

} // namespace

int MoneyLadder::prize(int level) {
    return onLadder(level) ? kPrizes[static_cast<std::size_t>(level - 1)] : 0;
}

bool MoneyLadder::isSafeLevel(int level) {
    return level == 5 || level == 10;
}

int MoneyLadder::safeMoneyAfter(int level, int safeBefore) {
    // The first right answer starts a fresh game's guarantee at nothing.
    if (level == 1) return 0;
    // Between safe levels the guarantee is carried unchanged. Reaching level 5 sets it to 1000,
    // and level 7 still guarantees 1000.
    return isSafeLevel(level) ? prize(level) : safeBefore;
}

MoneyLadder::RowLook MoneyLadder::idleLook(int level) {
    return isSafeLevel(level) || level == kLevels ? RowLook::IdleMilestone : RowLook::Idle;
}

// The previous row is reset before the new one lights up. For n = 1 only row 1 changes, and for a
// negative n nothing changes.
std::vector<MoneyLadder::RowChange> MoneyLadder::changesOnReaching(int n) {
    std::vector<RowChange> changes;
    if (n >= 2) changes.push_back({n - 1, idleLook(n - 1)});
    if (n >= 1) changes.push_back({n, RowLook::Reached});
    return changes;
}

std::string levelNumberText(int level) {
    const std::string digits = std::to_string(level);
    return digits.size() == 1 ? "  " + digits : digits;
}

std::string ladderText(int amount) {
    const std::string digits = plainAmount(amount);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A point goes before each digit whose remaining count, itself included, is a multiple of
        // three. For 1000000 that happens at i = 1 and i = 4, giving "1.000.000". No point is
        // placed first or right after a minus sign, so -100 stays "-100".
        const bool startsGroup = (digits.size() - i) % 3 == 0;
        if (startsGroup && i > 0 && digits[i - 1] != '-') grouped += '.';
        grouped += digits[i];
    }
    return grouped;
}

std::string plainAmount(int amount) {
    return std::to_string(amount);
}

std::string amountBanner(std::string_view amountText) {
    std::string banner = "*   ";
    banner += amountText;
    banner += "   *";
    return banner;
}

} // namespace kv
