// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options screen's edits before they are confirmed: the values its buttons cycle and
// flip, the captions that show them, and what confirming them does to the display.

#include "data/settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The six colours in the order of the screen's swatches p_ob1 .. p_ob6.
inline constexpr std::array<std::int32_t Settings::*, 6> kSwatchColours = {
    &Settings::Button,       &Settings::ButtonEnter, &Settings::ButtonActivate,
    &Settings::TextActivate, &Settings::TextEnter,   &Settings::TextAll};

// The smallest scale the spinner offers, in percent: every rescale divides by the scale, so
// it stays above 0. The largest is kLargestScale.
inline constexpr std::int32_t kSmallestScale = 1;

struct PendingOptions {
    std::int32_t Width = 800;
    std::int32_t Height = 600;
    std::int32_t Bits = 16;
    bool Sound = true;
    std::int32_t Scale = 100;
    bool FullScreen = false;
    std::array<std::int32_t, 6> colours{}; // in swatch order

    static PendingOptions from(const Settings& settings);
};

// 800 wide becomes 1024 x 768 and 1024 wide 800 x 600; any other width stays as it is.
void cycleResolution(PendingOptions& pending);
// 4, 8, 16, 32 and round again; any other depth stays as it is.
void cycleColourDepth(PendingOptions& pending);

// "800 X 600".
std::string resolutionCaption(std::int32_t width, std::int32_t height);
// "16 Цветов", "256 Цветов", "16 Бит", "32 Бита"; none for a depth outside the cycle.
std::optional<std::string_view> colourDepthCaption(std::int32_t bits);
std::string_view soundCaption(bool on);
std::string_view displayCaption(bool fullScreen);

// Confirming switches the display mode when the mode differs from the settings' or full
// screen is being switched on.
bool switchesDisplayMode(const Settings& settings, const PendingOptions& pending);
// Confirming goes back to a window when full screen is being switched off.
bool leavesFullScreen(const Settings& settings, const PendingOptions& pending);
// The colours, sound and full-screen flag become the settings.
void takeColoursAndSwitches(Settings& settings, const PendingOptions& pending);

} // namespace kv
