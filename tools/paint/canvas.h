// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "style.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>

namespace kv::paint {

// A small deterministic generator: pictures must come out the same on every build and with
// every standard library, which the std distributions do not promise.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double uniform(); // [0, 1)
    double between(double low, double high) { return low + (high - low) * uniform(); }

private:
    std::uint64_t state_;
};

QImage newImage(int width, int height, const QColor& fill);
// 24-bit BMP keeps every colour exact; the skins rely on it for their fill areas.
void saveBmp(const QImage& image, const QString& path);
void saveJpeg(const QImage& image, const QString& path, int quality = 92);

QFont pixelFont(const QString& family, int pixelSize, bool bold = true);
inline QFont serif(int pixelSize, bool bold = true) {
    return pixelFont("Liberation Serif", pixelSize, bold);
}
inline QFont sans(int pixelSize, bool bold = true) {
    return pixelFont("DejaVu Sans", pixelSize, bold);
}

// Vertical metallic gold running from top to bottom of the given span.
QLinearGradient goldGradient(const Style& style, qreal top, qreal bottom);
QLinearGradient chromeGradient(const Style& style, qreal top, qreal bottom);

// Softens an image with three box-blur passes (close to a Gaussian).
void blur(QImage& image, int radius);

// The deep blue-violet studio: radial glow, spotlight beams, a lit stage ellipse and sparkles.
// Used behind every screen, the logo, the wallpapers and the question pictures.
void paintStudio(QPainter& painter, const QRectF& area, const Style& style, std::uint64_t seed);

// Text centred on a point with a soft coloured glow behind it and a dark edge around it.
void paintGlowingText(QPainter& painter, const QString& text, const QFont& font,
                      const QPointF& centre, const QBrush& fill, const QColor& glow,
                      int glowRadius = 8);

// A soft disc of the style's beam colour fading out from the centre, drawn behind an emblem.
// Leaves the painter without a pen and with the halo's brush.
void paintHalo(QPainter& painter, const Style& style, const QPointF& centre, qreal radius,
               int alpha);

// A five-pointed star centred on a point.
QPainterPath starPath(const QPointF& centre, qreal outer, qreal inner, int points = 5);

} // namespace kv::paint
