// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the exit removes: the asset folder with everything in it. The folder is the program's
// alone, so nothing in it is worth keeping: not the assets start-up unpacked, nor members of
// an archive nobody asked for, nor what a killed unpacking left behind.

#include <QString>

namespace kv {

// Empties the asset folder (below folders included; links are removed, never followed), then
// removes it. What cannot be deleted stays, and so does the folder; nothing is reported.
void removeUnpackedAssets(const QString& assetFolder);

} // namespace kv
