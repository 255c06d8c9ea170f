// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/display_modes.h"

#include "ui/xrandr_display_modes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>

namespace kv {

bool DisplayModeService::switchTo(int bits, int width, int height) {
    // Only the first switch records the desktop; later switches keep the mode from before the
    // program's first one.
    if (!desktop_) desktop_ = currentResolution();
    return apply(bits, width, height);
}

bool DisplayModeService::restoreDesktop() {
    // Returns false without switching when the program never switched, or when the display already
    // runs the desktop's mode.
    if (!desktop_ || currentResolution() == *desktop_) return false;
    // The colour depth from before is not known; 0 leaves it to the back end.
    return apply(0, desktop_->width(), desktop_->height());
}

bool DisplayModeService::apply(int bits, int width, int height) {
    // The one-second wait happens only when the back end applied the switch.
    if (!setFullscreenMode(bits, width, height)) return false;
    settle();
    return true;
}

void DisplayModeService::settle() {
    QThread::msleep(1000);
}

bool NoDisplayModes::setFullscreenMode(int, int, int) {
    return false;
}

QSize NoDisplayModes::currentResolution() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, 800 x 600 is reported.
    return screen ? screen->size() : QSize(800, 600);
}

std::unique_ptr<DisplayModeService> makeDisplayModeService() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto xrandr = std::make_unique<XrandrDisplayModes>();
        // When the X connection fails, this falls back to NoDisplayModes, which refuses every
        // switch.
        if (xrandr->connected()) return xrandr;
    }
    return std::make_unique<NoDisplayModes>();
}

} // namespace kv
