// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/display_modes.h"

#include "ui/xrandr_display_modes.h"

#include <QGuiApplication>
#include <QScreen>

namespace kv {

bool NoDisplayModes::setFullscreenMode(int, int, int) {
    return false;
}

QSize NoDisplayModes::currentResolution() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(800, 600);
}

std::unique_ptr<DisplayModeService> makeDisplayModeService() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto xrandr = std::make_unique<XrandrDisplayModes>();
        if (xrandr->connected()) return xrandr;
    }
    return std::make_unique<NoDisplayModes>();
}

} // namespace kv
