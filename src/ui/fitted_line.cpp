// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_line.h"

#include <QFontMetrics>
#include <QPainter>

namespace kv {

FittedLine::FittedLine(QWidget* parent)
    : QLabel(parent) {}

int fittingPixelSize(const QFont& font, const QString& text, int width) {
    QFont fitted = font;
    int size = font.pixelSize();
    // Shrinks one pixel at a time until the text fits or the size reaches 1. Example: a 21-pixel
    // font whose text is too wide at 21 and 20 but fits at 19 returns 19.
    while (size > 1 && QFontMetrics(fitted).horizontalAdvance(text) > width)
        fitted.setPixelSize(--size);
    return size;
}

void FittedLine::paintEvent(QPaintEvent*) {
    QFont fitted = font();
    // Fonts set in points have a pixel size of -1 and are drawn unchanged.
    if (fitted.pixelSize() > 0) fitted.setPixelSize(fittingPixelSize(fitted, text(), width()));
    QPainter painter(this);
    painter.setFont(fitted);
    painter.setPen(palette().color(QPalette::WindowText));
    // Always drawn as a single line; text still too wide at size 1 is clipped.
    painter.drawText(rect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}

} // namespace kv
