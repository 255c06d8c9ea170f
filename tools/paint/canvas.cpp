// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace kv::paint {

double Rng::uniform() {
    // xorshift64*: good enough for scattering sparkles, identical everywhere.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The top 53 bits of the product divided by 2^53 give a double in [0, 1) that is exactly
    // representable.
    return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) / 9007199254740992.0;
}

QImage newImage(int width, int height, const QColor& fill) {
    // Premultiplied ARGB is the format blur and boxPass read through scanLine.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void saveBmp(const QImage& image, const QString& path) {
    // Conversion to RGB888 drops alpha before saving. A failed write throws runtime_error naming
    // the path.
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void saveJpeg(const QImage& image, const QString& path, int quality) {
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "JPG", quality))
        throw std::runtime_error("cannot write " + path.toStdString());
}

QFont pixelFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    // The size is set in pixels rather than points, so glyph size does not depend on screen
    // resolution. No hinting keeps the outlines unsnapped.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintHalo(QPainter& painter, const Style& style, const QPointF& centre, qreal radius,
               int alpha) {
    // The halo fades from the beam colour at the given alpha in the centre to fully transparent at
    // radius.
    QRadialGradient halo(centre, radius);
    QColor light = style.colour("beam");
    light.setAlpha(alpha);
    halo.setColorAt(0, light);
    light.setAlpha(0);
    halo.setColorAt(1, light);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, radius, radius);
}

QLinearGradient goldGradient(const Style& style, qreal top, qreal bottom) {
    QLinearGradient gradient(0, top, 0, bottom);
    // The stops at 0.45 and 0.55 put a narrow dark band near the middle, between a bright top and
    // a plain gold bottom.
    gradient.setColorAt(0.0, style.colour("gold-hi"));
    gradient.setColorAt(0.45, style.colour("gold"));
    gradient.setColorAt(0.55, style.colour("gold-lo"));
    gradient.setColorAt(1.0, style.colour("gold"));
    return gradient;
}

QLinearGradient chromeGradient(const Style& style, qreal top, qreal bottom) {
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0.0, style.colour("chrome-hi"));
    // Stops only 0.01 apart make an almost hard edge from mid to low tone halfway down.
    gradient.setColorAt(0.5, style.colour("chrome-mid"));
    gradient.setColorAt(0.51, style.colour("chrome-lo"));
    gradient.setColorAt(1.0, style.colour("chrome-mid"));
    return gradient;
}

namespace {

// One horizontal or vertical box-blur pass over premultiplied ARGB, channel by channel.
void boxPass(QImage& image, int radius, bool horizontal) {
    const int width = image.width(), height = image.height();
    // Swapping lines and length lets the same loop walk rows or columns.
    const int lines = horizontal ? height : width, length = horizontal ? width : height;
    std::vector<QRgb> source(static_cast<std::size_t>(length));
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](int i) -> QRgb& {
            const int x = horizontal ? i : line, y = horizontal ? line : i;
            return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
        };
        // The line is copied first because the loop below overwrites pixels whose original values
        // later sums still need.
        for (int i = 0; i < length; ++i)
            source[static_cast<std::size_t>(i)] = pixel(i);
        int sum[4] = {};
        auto add = [&](int i, int sign) {
            // Indexes outside the line add nothing, yet the sum is still divided by the full span,
            // so edges fade toward transparent.
            if (i < 0 || i >= length) return;
            const QRgb c = source[static_cast<std::size_t>(i)];
            sum[0] += sign * qAlpha(c);
            sum[1] += sign * qRed(c);
            sum[2] += sign * qGreen(c);
            sum[3] += sign * qBlue(c);
        };
        // This primes the window with -radius..radius-1. Each step then adds i + radius and, after
        // writing, drops i - radius, so pixel i averages i-radius..i+radius. With radius 2, pixel
        // 0 averages -2..2 over a span of 5.
        for (int i = -radius; i < radius; ++i)
            add(i, 1);
        const int span = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            // The premultiplied channels are averaged separately and sum[0] is alpha, so qRgba
            // gets it last.
            pixel(i) = qRgba(sum[1] / span, sum[2] / span, sum[3] / span, sum[0] / span);
            add(i - radius, -1);
        }
    }
}

} // namespace

// Three box passes in each direction approximate a Gaussian blur. A radius below 1 leaves the
// image as it is, not even converted.
void blur(QImage& image, int radius) {
    if (radius < 1) return;
    // Conversion ensures each scanLine entry is a premultiplied QRgb.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, radius, true);
        boxPass(image, radius, false);
    }
}

namespace {

void paintBeams(QPainter& painter, const QRectF& area, const Style& style, Rng& rng) {
    // Seven beams leave evenly spaced points at the top, 8 pixels wide, and land 1.9 times farther
    // from the centre with jitter, so they fan out downward. Each beam takes three draws in a
    // fixed order, so the same seed gives the same picture, and reordering the draws changes the
    // sparkles as well.
    const int beams = 7;
    for (int i = 0; i < beams; ++i) {
        const qreal sourceX = area.left() + area.width() * (i + 0.5) / beams;
        const qreal targetX = area.center().x() + (sourceX - area.center().x()) * 1.9 +
                              rng.between(-0.05, 0.05) * area.width();
        const qreal spread = area.width() * rng.between(0.07, 0.12);
        QPainterPath beam;
        beam.moveTo(sourceX - 4, area.top());
        beam.lineTo(sourceX + 4, area.top());
        beam.lineTo(targetX + spread, area.bottom());
        beam.lineTo(targetX - spread, area.bottom());
        beam.closeSubpath();
        QLinearGradient light(0, area.top(), 0, area.bottom());
        QColor colour = style.colour("beam");
        colour.setAlpha(static_cast<int>(rng.between(34, 58)));
        light.setColorAt(0, colour);
        colour.setAlpha(0);
        // The beam fades to nothing at 85 % of the height, so the bottom of the area stays unlit.
        light.setColorAt(0.85, colour);
        painter.fillPath(beam, light);
    }
}

void paintStage(QPainter& painter, const QRectF& area, const Style& style) {
    const QPointF centre(area.center().x(), area.top() + area.height() * 0.9);
    for (int ring = 0; ring < 6; ++ring) {
        // Each ring is 8 % of the width wider than the last and 0.16 times as tall as it is wide.
        // Alpha drops from 110 to 30 at ring 5, and only the inner ring is thick.
        const qreal rx = area.width() * (0.18 + 0.08 * ring), ry = rx * 0.16;
        QColor colour = style.colour("stage");
        colour.setAlpha(110 - ring * 16);
        painter.setPen(QPen(colour, ring == 0 ? 3 : 1.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, rx, ry);
    }
    // A flattened pool of light on the stage floor.
    QRadialGradient pool(QPointF(0, 0), 1);
    QColor glow = style.colour("stage");
    glow.setAlpha(90);
    pool.setColorAt(0, glow);
    glow.setAlpha(0);
    pool.setColorAt(1, glow);
    painter.save();
    // The gradient is a unit circle at the origin, so scaling the painter turns it into an ellipse
    // 0.3 by 0.06 of the area width. save and restore keep the transform from leaking into later
    // drawing.
    painter.translate(centre);
    painter.scale(area.width() * 0.3, area.width() * 0.06);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pool);
    painter.drawEllipse(QPointF(0, 0), 1, 1);
    painter.restore();
}

void paintSparkles(QPainter& painter, const QRectF& area, Rng& rng) {
    // Roughly one sparkle per 2600 square pixels: 800 by 600 gives 184. They are placed only in
    // the top 80 % of the area.
    const int count = static_cast<int>(area.width() * area.height() / 2600);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + rng.uniform() * area.width(),
                         area.top() + rng.uniform() * area.height() * 0.8);
        const qreal size = rng.between(0.4, 1.6);
        painter.setBrush(QColor(220, 230, 255, static_cast<int>(rng.between(40, 190))));
        painter.drawEllipse(at, size, size);
    }
}

} // namespace

void paintStudio(QPainter& painter, const QRectF& area, const Style& style, std::uint64_t seed) {
    // The layers go night fill, violet glow, magenta accent at the top right, then beams, stage
    // and sparkles, each over the one before. save and restore leave the painter's state as it
    // was.
    Rng rng(seed);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, style.colour("night"));
    QRadialGradient glow(area.left() + area.width() * 0.5, area.top() + area.height() * 0.42,
                         area.width() * 0.62);
    glow.setColorAt(0.0, style.colour("violet"));
    glow.setColorAt(0.45, style.colour("deep"));
    glow.setColorAt(1.0, style.colour("night"));
    painter.fillRect(area, glow);
    QRadialGradient accent(area.left() + area.width() * 0.85, area.top() + area.height() * 0.1,
                           area.width() * 0.35);
    QColor magenta = style.colour("magenta");
    magenta.setAlpha(70);
    accent.setColorAt(0, magenta);
    magenta.setAlpha(0);
    accent.setColorAt(1, magenta);
    painter.fillRect(area, accent);
    paintBeams(painter, area, style, rng);
    paintStage(painter, area, style);
    paintSparkles(painter, area, rng);
    painter.restore();
}

void paintGlowingText(QPainter& painter, const QString& text, const QFont& font,
                      const QPointF& centre, const QBrush& fill, const QColor& glow,
                      int glowRadius) {
    QPainterPath path;
    // The text is laid out at the origin and then moved so that its bounding box centre falls on
    // centre.
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    path.translate(centre - bounds.center());

    // Each of the three blur passes spreads by radius, so a 3 * glowRadius margin keeps the glow
    // from being cut at the image edge.
    const QRect canvas = path.boundingRect().toAlignedRect().adjusted(
        -3 * glowRadius, -3 * glowRadius, 3 * glowRadius, 3 * glowRadius);
    QImage halo(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    halo.fill(Qt::transparent);
    {
        QPainter haloPainter(&halo);
        haloPainter.setRenderHint(QPainter::Antialiasing);
        // Translating by the canvas corner maps the path's painter coordinates onto the halo
        // image.
        haloPainter.translate(-canvas.topLeft());
        haloPainter.setPen(QPen(glow, glowRadius * 0.6));
        haloPainter.setBrush(glow);
        haloPainter.drawPath(path);
    }
    blur(halo, glowRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(canvas.topLeft(), halo);
    // The dark outline grows with pixelSize / 32 but is never thinner than 0.8. A font sized in
    // points reports a pixel size of -1 and so gets 0.8.
    painter.setPen(QPen(QColor(30, 16, 4, 220), std::max(0.8, font.pixelSize() / 32.0)));
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.restore();
}

QPainterPath starPath(const QPointF& centre, qreal outer, qreal inner, int points) {
    QPainterPath star;
    for (int i = 0; i < 2 * points; ++i) {
        // Vertices alternate between the outer and inner radius, pi / points apart, starting at
        // -pi / 2, which is straight up in Qt's y-down coordinates. Five points give ten vertices
        // 36 degrees apart.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const qreal radius = i % 2 == 0 ? outer : inner;
        const QPointF at = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        // The first vertex opens the subpath, and every later one joins it with a line.
        i == 0 ? star.moveTo(at) : star.lineTo(at);
    }
    star.closeSubpath();
    return star;
}

} // namespace kv::paint
