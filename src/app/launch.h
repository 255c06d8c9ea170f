// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program settles before its screens exist: the command line (--help and --version
// are answered before the application object, so they need no display), the Qt platform and
// scale it runs with, and where its files are.

#include "data/game_folders.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kv {

struct CommandLine {
    std::optional<QString> dir;        // --dir PATH, absolute
    std::optional<std::uint64_t> seed; // --seed N
};

// Answers --help and --version on stdout from argv alone, Qt's own options (-platform ...)
// left aside: the status main() ends with, or nothing when the line asks for neither.
std::optional<int> answerWithoutDisplay(int argc, char** argv);

// The line once the application object took Qt's own options out of it. A bad line is told
// on stderr and ends the program with status 2.
CommandLine parseCommandLine(const QStringList& arguments);

// The variables that say what kind of session the program starts in. Empty means unset.
struct SessionEnvironment {
    QString qpaPlatform;    // QT_QPA_PLATFORM
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString sessionType;    // XDG_SESSION_TYPE
    QString x11Display;     // DISPLAY
};
// The Qt platform to ask for: "xcb" on a Wayland session that offers XWayland, where window
// placement and display modes work; empty leaves the choice to Qt (or to the user, who may
// name a platform).
QString platformForSession(const SessionEnvironment& session);

// Applies, before the application object is made, the platform above and one display pixel
// per design pixel: the screens are drawn in the display's pixels, like the display modes
// they switch, so a scale factor of the desktop (QT_SCALE_FACTOR, a high-DPI screen) leaves
// them as they are at 1.
void prepareDisplayEnvironment();

// The folders of this run (data/game_folders.h): --dir, else the installation, else the
// executable's folder. Needs the application object, which knows the executable's folder.
GameFolders gameFoldersFor(const CommandLine& line);

} // namespace kv
