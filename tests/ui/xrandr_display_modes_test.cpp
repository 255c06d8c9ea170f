// SPDX-License-Identifier: GPL-3.0-or-later
// Display-mode switching over XRandR, against a real X server: run by
// run_xrandr_tests.sh under Xorg with the dummy video driver, whose output offers 1024x768,
// 800x600 and 640x480 among others.
#include "ui/xrandr_display_modes.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(XrandrDisplayModes, SwitchesToOfferedSizesAndRefusesOthers) {
    XrandrDisplayModes display;
    ASSERT_TRUE(display.connected()) << "no X display";
    const QSize desktop = display.currentResolution();
    ASSERT_EQ(desktop, QSize(1024, 768));

    EXPECT_TRUE(display.setFullscreenMode(16, 800, 600)); // the depth cannot change on X11
    EXPECT_EQ(display.currentResolution(), QSize(800, 600));

    EXPECT_FALSE(display.setFullscreenMode(32, 1000, 700)); // not in the output's mode list
    EXPECT_EQ(display.currentResolution(), QSize(800, 600));

    EXPECT_TRUE(display.setFullscreenMode(0, 1024, 768)); // back, as the exit does
    EXPECT_EQ(display.currentResolution(), desktop);
}

TEST(XrandrDisplayModes, WithoutAnXServerEverySwitchFails) {
    XrandrDisplayModes display(":99999");
    EXPECT_FALSE(display.connected());
    EXPECT_FALSE(display.setFullscreenMode(16, 800, 600));
}

} // namespace
} // namespace kv
