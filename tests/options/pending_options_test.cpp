// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/pending_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

PendingOptions withResolution(int width, int height) {
    PendingOptions pending;
    pending.Width = width;
    pending.Height = height;
    return pending;
}

PendingOptions withDepth(int bits) {
    PendingOptions pending;
    pending.Bits = bits;
    return pending;
}

std::string resolutionText(const PendingOptions& p) {
    return resolutionCaption(p.Width, p.Height);
}

// colourDepthCaption returns no value for a depth it has no caption for, so that case is compared
// as the text "(none)" like any other caption.
std::string depthText(const PendingOptions& p) {
    return std::string(colourDepthCaption(p.Bits).value_or("(none)"));
}

// Each press moves a value one step round its cycle; a value outside the cycle stays, and
// a depth outside it has no caption.
TEST(PendingOptions, ValuesCycleAndValuesOutsideTheCycleStay) {
    // Each row applies the same press once per expected caption and checks the caption after every
    // press; the 800 x 768 row shows that the width alone picks the next step, which then sets
    // 1024 x 768 whole, and the depth cycle returns to its 4-bit caption after four presses.
    struct Row {
        const char* name;
        PendingOptions start;
        void (*press)(PendingOptions&);
        std::string (*caption)(const PendingOptions&);
        std::vector<std::string> captions; // after each press
    };
    const Row rows[] = {
        {"800 x 600",
         withResolution(800, 600),
         cycleResolution,
         resolutionText,
         {"1024 X 768", "800 X 600"}},
        {"the width decides: 800",
         withResolution(800, 768),
         cycleResolution,
         resolutionText,
         {"1024 X 768"}},
        {"the width decides: 1024",
         withResolution(1024, 600),
         cycleResolution,
         resolutionText,
         {"800 X 600"}},
        {"900 x 700",
         withResolution(900, 700),
         cycleResolution,
         resolutionText,
         {"900 X 700", "900 X 700"}},
        {"4 bits",
         withDepth(4),
         cycleColourDepth,
         depthText,
         {"256 Цветов", "16 Бит", "32 Бита", "16 Цветов"}},
        {"24 bits", withDepth(24), cycleColourDepth, depthText, {"(none)", "(none)"}},
    };
    // The start is copied, so one row's presses never carry into the next row.
    for (const Row& row : rows) {
        PendingOptions pending = row.start;
        for (const std::string& expected : row.captions) {
            row.press(pending);
            EXPECT_EQ(row.caption(pending), expected) << row.name;
        }
    }
}

// Confirming sets the display mode when the mode changes or full screen is switched on, and
// goes back to a window only when full screen is switched off.
TEST(PendingOptions, WhatConfirmingDoesToTheDisplay) {
    // fullScreenBefore seeds the saved settings, edit changes only the pending copy made from
    // them, and the two flags are what confirming is expected to report.
    struct Row {
        const char* name;
        bool fullScreenBefore;
        void (*edit)(PendingOptions&);
        bool switchesMode;
        bool leavesFullScreen;
    };
    const Row rows[] = {
        {"no change", false, [](PendingOptions&) {}, false, false},
        {"no change in full screen", true, [](PendingOptions&) {}, false, false},
        {"full screen on", false, [](PendingOptions& p) { p.FullScreen = true; }, true, false},
        {"full screen off", true, [](PendingOptions& p) { p.FullScreen = false; }, false, true},
        {"resolution", false, cycleResolution, true, false},
        {"colour depth", true, cycleColourDepth, true, false},
        {"height alone", false, [](PendingOptions& p) { p.Height = 768; }, true, false},
        {"colours, sound and scale", true,
         [](PendingOptions& p) {
             // A colour, the sound or the scale changing must not count as a display change, even
             // in full screen.
             p.colours[0] = 255;
             p.Sound = !p.Sound;
             p.Scale = 120;
         },
         false, false},
    };
    // A fresh default Settings for each row keeps the rows apart; only FullScreen differs before
    // the edit.
    for (const Row& row : rows) {
        Settings settings;
        settings.FullScreen = row.fullScreenBefore;
        PendingOptions pending = PendingOptions::from(settings);
        row.edit(pending);
        EXPECT_EQ(switchesDisplayMode(settings, pending), row.switchesMode) << row.name;
        EXPECT_EQ(leavesFullScreen(settings, pending), row.leavesFullScreen) << row.name;
    }
}

// The swatches edit the six colours in their order; taking them over leaves the mode and the
// scale to their own steps.
TEST(PendingOptions, TheSwatchesMapOntoTheSixColours) {
    // From default settings the swatches read Button, ButtonEnter, ButtonActivate, TextActivate,
    // TextEnter and TextAll in that order, as mapping 1 to 6 onto the expected settings below
    // confirms.
    Settings settings;
    PendingOptions pending = PendingOptions::from(settings);
    EXPECT_EQ(pending.colours,
              (std::array<std::int32_t, 6>{0, 1297659, 1036175, 1297659, 16777215, 16777215}));
    pending.colours = {1, 2, 3, 4, 5, 6};
    pending.Sound = false;
    pending.FullScreen = true;
    // Width and Scale change here too, yet the expected settings keep their defaults: taking over
    // copies only the six colours, Sound and FullScreen.
    pending.Width = 1024;
    pending.Scale = 150;
    takeColoursAndSwitches(settings, pending);
    Settings expected;
    expected.Button = 1;
    expected.ButtonEnter = 2;
    expected.ButtonActivate = 3;
    expected.TextActivate = 4;
    expected.TextEnter = 5;
    expected.TextAll = 6;
    expected.Sound = false;
    expected.FullScreen = true;
    EXPECT_EQ(settings, expected);
}

} // namespace
} // namespace kv
