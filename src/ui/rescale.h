// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Proportional rescaling of a screen: the geometry of every control and every font's pixel
// size are multiplied by m and divided by d, each rounded to the nearest integer. A screen is
// scaled by Scale/100 when created and again when the scale changes; undoing a scale s uses
// m/d = round(100 / s * 10000) / 10000.

#include <QRect>

class QWidget;

namespace kv {

// round(value * m / d), halves away from zero.
int scaleValue(int value, int m, int d);
QRect scaleRect(const QRect& rect, int m, int d);

// Scales every descendant of `root` (geometry and font) and the size of `root` itself; the
// position of `root` is kept.
void rescaleScreen(QWidget& root, int m, int d);

// The numerator that undoes a scale of `scale` percent over the denominator 10000.
int undoScaleNumerator(int scale);

// Round to nearest, halves to the even neighbour (the rounding of the scale correction).
int roundHalfEven(double value);

} // namespace kv
