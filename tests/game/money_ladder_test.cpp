// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/money_ladder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace kv {
namespace {

// Each level pays its prize and shows it with thousands points.
TEST(MoneyLadder, PrizesAndTheirLadderTexts) {
    struct Row {
        int level;
        int prize;
        const char* text;
    };
    const Row rows[] = {
        {1, 100, "100"},
        {2, 200, "200"},
        {3, 300, "300"},
        {4, 500, "500"},
        {5, 1000, "1.000"},
        {6, 2000, "2.000"},
        {7, 4000, "4.000"},
        {8, 8000, "8.000"},
        {9, 16000, "16.000"},
        {10, 32000, "32.000"},
        {11, 64000, "64.000"},
        {12, 125000, "125.000"},
        {13, 250000, "250.000"},
        {14, 500000, "500.000"},
        {15, 1000000, "1.000.000"},
        {0, 0, "0"},
        {16, 0, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(MoneyLadder::prize(row.level), row.prize);
        EXPECT_EQ(ladderText(row.prize), row.text);
    }
}

// The host and the take-the-money banner say amounts without points.
TEST(MoneyLadder, PlainAmountsAndBanners) {
    EXPECT_EQ(plainAmount(32000), "32000");
    EXPECT_EQ(plainAmount(1000000), "1000000");
    EXPECT_EQ(amountBanner(ladderText(1000)), "*   1.000   *");
    EXPECT_EQ(amountBanner("0"), "*   0   *");
}

// Only levels 5 and 10 guarantee their prize; the first right answer of a game starts at zero.
TEST(MoneyLadder, SafeMoneyAfterEachLevel) {
    struct Row {
        int level;
        int safeBefore;
        int safeAfter;
    };
    const Row rows[] = {
        {1, 32000, 0},   {4, 0, 0},         {5, 0, 1000},
        {6, 1000, 1000}, {10, 1000, 32000}, {14, 32000, 32000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(MoneyLadder::safeMoneyAfter(row.level, row.safeBefore), row.safeAfter);
    }
}

// Only the latest reached row is lit; the safe rows and the top prize rest in their own look.
TEST(MoneyLadder, ReachingLevelsOneByOneLeavesOnlyTheLatestRowLit) {
    using Look = MoneyLadder::RowLook;
    std::array<Look, 16> looks{};
    for (int level = 1; level <= 15; ++level)
        looks[level] = MoneyLadder::idleLook(level);
    auto reach = [&](int n) {
        for (const auto& change : MoneyLadder::changesOnReaching(n))
            looks[change.level] = change.look;
    };

    reach(0);
    for (int level = 1; level <= 3; ++level)
        reach(level);
    EXPECT_EQ(looks[2], Look::Idle);
    EXPECT_EQ(looks[3], Look::Reached);

    for (int level = 4; level <= 6; ++level)
        reach(level);
    EXPECT_EQ(looks[5], Look::IdleMilestone) << "row 5 returns to its bright idle look";
    EXPECT_EQ(looks[6], Look::Reached);
    EXPECT_EQ(std::count(looks.begin(), looks.end(), Look::Reached), 1);
    EXPECT_EQ(MoneyLadder::idleLook(15), Look::IdleMilestone);
    EXPECT_EQ(MoneyLadder::idleLook(14), Look::Idle);
}

} // namespace
} // namespace kv
