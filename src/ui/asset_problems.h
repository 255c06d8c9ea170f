// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kv {

// Names on stderr an asset that is there but cannot be used ("picture not shown", "sound not
// played") with the decoder's reason. Each file and reason once a run: the screens load their
// pictures at every display, and the same line would otherwise repeat.
void reportUnusableAsset(const QString& path, const char* what, const QString& reason);

} // namespace kv
