// SPDX-License-Identifier: GPL-3.0-or-later
// What the program settles before its screens: the platform of the session.
#include "app/launch.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A Wayland session that offers XWayland runs the game on xcb; a platform the user named, an
// X11 session and a Wayland session without XWayland are left alone.
TEST(Launch, WaylandSessionsRunThroughXWayland) {
    struct Row {
        const char* name;
        SessionEnvironment session;
        const char* platform;
    } rows[] = {
        {"wayland with XWayland", {"", "wayland-0", "wayland", ":0"}, "xcb"},
        {"only the display variable", {"", "wayland-1", "", ":1"}, "xcb"},
        {"only the session type", {"", "", "Wayland", ":0"}, "xcb"},
        {"no XWayland", {"", "wayland-0", "wayland", ""}, ""},
        {"X11 session", {"", "", "x11", ":0"}, ""},
        {"user's platform", {"wayland", "wayland-0", "wayland", ":0"}, ""},
        {"user's offscreen", {"offscreen", "", "", ""}, ""},
        {"no session", {"", "", "tty", ""}, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(platformForSession(row.session), QString::fromLatin1(row.platform)) << row.name;
}

// The line after Qt took its own options out: --dir made absolute, --seed a number.
TEST(Launch, CommandLine) {
    const CommandLine none = parseCommandLine({QStringLiteral("kvadrella")});
    EXPECT_FALSE(none.dir);
    EXPECT_FALSE(none.seed);
    const CommandLine both = parseCommandLine({QStringLiteral("kvadrella"), QStringLiteral("--dir"),
                                               QStringLiteral("/opt/kv/../game"),
                                               QStringLiteral("--seed"), QStringLiteral("42")});
    EXPECT_EQ(both.dir, QStringLiteral("/opt/game"));
    EXPECT_EQ(both.seed, 42u);
}

} // namespace
} // namespace kv
