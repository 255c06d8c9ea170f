// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layouts name the fonts "Times New Roman" and "MS Sans Serif"; these map them to the
// metric-compatible free fonts the program depends on.

namespace kv {

void installFontSubstitutes();

// Sizes stored with a question and the banner size are points at 96 dpi; labels take pixels.
int pointsToPixels(int points);

} // namespace kv
