// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rescale.h"

#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace kv {

int scaleValue(int value, int m, int d) {
    // A zero divisor leaves the value unchanged instead of dividing by zero.
    if (d == 0) return value;
    // The product is taken in long long so that value * m cannot overflow an int.
    const long long product = static_cast<long long>(value) * m;
    const long long half = std::llabs(d) / 2;
    const bool negative = (product < 0) != (d < 0);
    // Rounding the magnitudes and restoring the sign gives halves away from zero: (5, 3, 2) gives
    // (15 + 1) / 2 = 8, and (-5, 3, 2) gives -8.
    const long long magnitude = (std::llabs(product) + half) / std::llabs(d);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QRect scaleRect(const QRect& rect, int m, int d) {
    return QRect(scaleValue(rect.x(), m, d), scaleValue(rect.y(), m, d),
                 scaleValue(rect.width(), m, d), scaleValue(rect.height(), m, d));
}

namespace {

void scaleFont(QWidget& widget, int m, int d) {
    QFont font = widget.font();
    // Fonts sized in points report pixelSize -1 and are left alone; the floor of 1 keeps a tiny
    // font from shrinking to 0.
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, scaleValue(font.pixelSize(), m, d)));
        widget.setFont(font);
    }
}

void scaleChildren(QWidget& parent, int m, int d) {
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows are positioned on their own, so they are neither moved nor scaled.
        if (child->isWindow()) continue;
        child->setGeometry(scaleRect(child->geometry(), m, d));
        // Only fonts set on the widget itself are scaled; an inherited font follows its parent's
        // already scaled font and would otherwise be scaled twice.
        if (child->testAttribute(Qt::WA_SetFont)) scaleFont(*child, m, d);
        scaleChildren(*child, m, d);
    }
}

} // namespace

void rescaleScreen(QWidget& root, int m, int d) {
    scaleChildren(root, m, d);
    root.resize(scaleValue(root.width(), m, d), scaleValue(root.height(), m, d));
}

int undoScaleNumerator(int scale) {
    // A scale of 125 gives 100 / 125 * 10000 = 8000; a scale of 300 gives 3333.33, which rounds to
    // 3333.
    return roundHalfEven(100.0 / scale * 100 * 100);
}

int roundHalfEven(double value) {
    // nearbyint rounds in the current rounding mode, by default to nearest with halves to even:
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace kv
