// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform_context.h"

#include <QFileInfo>

namespace kv {

bool PlatformContext::assetExists(const QString& fileName) const {
    // An empty folder gives false outright, since an empty QDir path would resolve file names
    // against the current directory.
    return !assetFolder.isEmpty() && QFileInfo::exists(asset(fileName));
}

void PlatformContext::moveform() {
    // At 1024 x 768 the panel stands at (112, 84).
    panelLeft = (settings.Width - 800) / 2;
    panelTop = (settings.Height - 600) / 2;
}

} // namespace kv
