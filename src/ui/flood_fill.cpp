// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/flood_fill.h"

#include <vector>

namespace kv {

namespace {

// Mask that keeps the red, green and blue bytes of a QRgb and drops alpha, so two pixels that
// differ only in transparency count as the same colour.
constexpr QRgb kColourMask = 0x00FFFFFF;

bool sameColour(QRgb a, QRgb b) {
    return (a & kColourMask) == (b & kColourMask);
}

} // namespace

void floodFill(QImage& image, QPoint seed, QColor area, QColor fill) {
    if (!image.rect().contains(seed)) return;
    // pixelAt reads each scan line as 32-bit QRgb words, so any other format (an 8-bit indexed
    // bitmap, say) is converted to RGB32 before a pixel is touched.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        image.convertTo(QImage::Format_RGB32);
    }
    const QRgb target = area.rgb();
    const QRgb paint = fill.rgb();
    auto pixelAt = [&image](int x, int y) -> QRgb& {
        return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
    };
    if (!sameColour(pixelAt(seed.x(), seed.y()), target) || sameColour(target, paint)) return;

    // Scan-line fill: each stack entry is a pixel from which a whole run is painted; the rows
    // above and below the run are searched for the starts of further runs.
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        // A pixel can be pushed twice or painted by another run before it is popped; skipping
        // pixels that no longer have the area colour paints each run once.
        if (!sameColour(pixelAt(p.x(), p.y()), target)) continue;
        int left = p.x();
        while (left > 0 && sameColour(pixelAt(left - 1, p.y()), target))
            --left;
        int right = p.x();
        while (right + 1 < image.width() && sameColour(pixelAt(right + 1, p.y()), target)) {
            ++right;
        }
        for (int x = left; x <= right; ++x)
            pixelAt(x, p.y()) = paint;
        // Only the first pixel of each matching stretch in the rows above and below is pushed; for
        // a row reading match, match, other, match under left..right, x = left and x = left + 3
        // are pushed, and popping extends each sideways beyond the parent run.
        for (int y : {p.y() - 1, p.y() + 1}) {
            if (y < 0 || y >= image.height()) continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool match = sameColour(pixelAt(x, y), target);
                if (match && !inRun) stack.emplace_back(x, y);
                inRun = match;
            }
        }
    }
}

void floodFillSurface(QImage& image, QPoint seed, QColor fill) {
    if (!image.rect().contains(seed)) return;
    // The bounds check comes first so the colour is read from a pixel inside the image; that
    // colour becomes the area.
    floodFill(image, seed, QColor::fromRgb(image.pixel(seed)), fill);
}

void floodFillBlack(QImage& image, QPoint seed, QColor fill) {
    // No bounds check here: floodFill ignores a seed outside the image.
    floodFill(image, seed, Qt::black, fill);
}

} // namespace kv
