// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game screen's icon buttons: their bitmaps and where the screen tints them. The
// black-area fill from an icon's points must colour every black area of its bitmap; the
// screen tints from these points and the content tests hold the drawn bitmaps to them.

#include <span>
#include <string_view>

namespace kv {

struct FillPoint {
    int x;
    int y;
};

struct IconSkin {
    std::string_view bitmap;
    std::span<const FillPoint> points; // at least one in each black area
};

namespace icon_fill_points {
inline constexpr FillPoint kFiftyFifty[] = {{30, 10}, {21, 16}, {47, 16}};
inline constexpr FillPoint kAudience[] = {{7, 12},  {16, 8},  {15, 20}, {30, 11}, {30, 24}, {44, 8},
                                          {44, 20}, {52, 13}, {30, 5},  {18, 30}, {41, 29}};
inline constexpr FillPoint kPhone[] = {{20, 10}, {50, 20}, {40, 10}, {37, 20}, {30, 26}};
inline constexpr FillPoint kBack[] = {{10, 20}};
inline constexpr FillPoint kTakeMoney[] = {{10, 20}};
inline constexpr FillPoint kStart[] = {{10, 15}, {28, 28}, {50, 20}};
} // namespace icon_fill_points

inline constexpr IconSkin kFiftyFiftyIcon{"p_1.bmp", icon_fill_points::kFiftyFifty};
inline constexpr IconSkin kAudienceIcon{"p_2.bmp", icon_fill_points::kAudience};
inline constexpr IconSkin kPhoneIcon{"p_3.bmp", icon_fill_points::kPhone};
inline constexpr IconSkin kBackIcon{"p_back.bmp", icon_fill_points::kBack};
inline constexpr IconSkin kTakeMoneyIcon{"p_take.bmp", icon_fill_points::kTakeMoney};
inline constexpr IconSkin kStartIcon{"p_start.bmp", icon_fill_points::kStart};

inline constexpr IconSkin kIconSkins[] = {kFiftyFiftyIcon, kAudienceIcon,  kPhoneIcon,
                                          kBackIcon,       kTakeMoneyIcon, kStartIcon};

// The start icon is tinted from one point at a time, each of which must reach all of it: the
// screen's reset tints it from here, the start of a game from its first point.
inline constexpr FillPoint kStartResetPoint[] = {{10, 10}};
inline constexpr FillPoint kStartGamePoint[] = {{10, 15}};

} // namespace kv
