// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start-up the menu screen performs before anything is shown: settings file, question
// bases, settings, asset archives, scale, full-screen mode, click sounds, then the logo.

#include <QByteArray>

namespace kv {

struct AppContext;
class MenuScreen;

// Runs the start-up. False when the question bases forbid running: the messages have been
// shown and the program must end without showing a screen.
bool runStartup(AppContext& app, MenuScreen& menu);

// The four picture counts of the additional pictures' number file: the leading decimal
// integer of each of its first four lines. False when a line is missing or does not start
// with a count.
bool readExtraPictureCounts(const QByteArray& numberFile, int counts[4]);

} // namespace kv
