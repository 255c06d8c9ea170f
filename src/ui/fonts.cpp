// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QFont>

#include <fontconfig/fontconfig.h>

#include <cmath>

namespace kv {

void installFontSubstitutes() {
    // Qt uses a substitute only when the named family is not installed, so the layout names keep
    // working on systems that do have them.
    QFont::insertSubstitution(QString::fromLatin1(kLayoutFont), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QString::fromLatin1(kSmallPrintFont), QStringLiteral("DejaVu Sans"));
}

std::jthread preloadFontConfiguration() {
    // A jthread joins when destroyed, so whoever drops the returned thread waits there for FcInit
    // to finish.
    return std::jthread([] { FcInit(); });
}

int pointsToPixels(int points) {
    // 12 points give 16 pixels; 10 points give 13.33, rounded to 13.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

} // namespace kv
