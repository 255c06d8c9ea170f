// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Flood fill on a picture's pixels: the way skinned buttons take their colours. A button
// bitmap is drawn with a body of one colour; filling that body recolours the button while its
// border, shading and symbols stay.

#include <QColor>
#include <QImage>
#include <QPoint>

namespace kv {

// Paints the 4-connected area of pixels that have exactly the colour `area` and include
// `seed` with `fill`. Nothing happens when the seed lies outside the image or has another
// colour. Alpha is ignored when colours are compared.
void floodFill(QImage& image, QPoint seed, QColor area, QColor fill);

// The surface fill: the area is whatever colour lies at the seed now, so repeated calls keep
// recolouring the same body.
void floodFillSurface(QImage& image, QPoint seed, QColor fill);

// The black-area fill: only a black area is painted, so it acts on a freshly loaded bitmap
// and on nothing that was already recoloured.
void floodFillBlack(QImage& image, QPoint seed, QColor fill);

} // namespace kv
