// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the exit removes from the asset folder: every file start-up may have unpacked, then
// the folder itself when nothing else is left in it.

#include <QString>

namespace kv {

// Deletes the named assets and the numbered picture series ("post1.jpg", "post2.jpg", ...;
// each series stops at its first missing number), then removes the folder when it is empty.
// Files that cannot be deleted stay, and so does the folder; nothing is reported.
void removeUnpackedAssets(const QString& assetFolder);

} // namespace kv
