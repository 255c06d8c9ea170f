// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game screen's question label and its four answer labels (A, B, C, D), in design pixels
// of the 800 x 600 screen. The screen lays them out from here, and the fit check of the
// question sources measures every text against them (in the layout font, ui/fonts.h), so a
// question that passes the check reads in full on the screen.

#include <algorithm>
#include <array>

namespace kv {

struct LabelRect {
    int left;
    int top;
    int width;
    int height;
};

// The question word-wraps, centred, into this label.
inline constexpr LabelRect kQuestionLabel{64, 424, 670, 53};
// Each answer stands on one line of its label.
inline constexpr std::array<LabelRect, 4> kAnswerLabels = {
    {{76, 500, 297, 33}, {456, 500, 296, 33}, {76, 544, 297, 33}, {456, 544, 296, 33}}};

inline constexpr int kNarrowestAnswerLabel =
    std::min({kAnswerLabels[0].width, kAnswerLabels[1].width, kAnswerLabels[2].width,
              kAnswerLabels[3].width});

} // namespace kv
