// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layouts name the fonts "Times New Roman" and "MS Sans Serif"; these map them to the
// metric-compatible free fonts the program depends on. The screens and the fit check of the
// question sources (kvadrella-tool check) take the font names and sizes from here.

#include <thread>

namespace kv {

// Fonts of the layouts: sizes are pixel heights.
inline constexpr const char* kLayoutFont = "Times New Roman";
inline constexpr const char* kSmallPrintFont = "MS Sans Serif";

void installFontSubstitutes();

// Reads the system's font configuration on a thread of its own, so that it is ready when the
// first screen measures its texts. Started before the application object, whose connection
// to the display takes longer.
std::jthread preloadFontConfiguration();

// Sizes stored with a question and the banner size are points at 96 dpi; labels take pixels.
int pointsToPixels(int points);

} // namespace kv
