/*
 * Two AppContext helpers: checking that an asset file exists, and centring the 800 x 600 panel for
 * full-screen mode.
 */
#include "ui/app_context.h"

#include <QFileInfo>

namespace kv {

bool AppContext::assetExists(const QString& fileName) const {
    // An empty asset folder answers false without touching the disk.
    return !assetFolder.isEmpty() && QFileInfo::exists(asset(fileName));
}

void AppContext::moveform() {
    // Integer halves of the spare space: a 1024 x 768 mode gives (112, 84), and a width under 800
    // gives a negative left.
    panelLeft = (settings.Width - 800) / 2;
    panelTop = (settings.Height - 600) / 2;
}

} // namespace kv
