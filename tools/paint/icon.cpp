// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: the logo's emblem on a rounded studio tile, drawn anew at every size of
// the icon theme so that each size is sharp. Outside the tile the icon is transparent.
#include "canvas.h"
#include "pictures.h"

#include <algorithm>
#include <stdexcept>

namespace kv::paint {

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
// Below this size the logo's emblem, letters and all, would be a blur.
constexpr int kSmallestLettered = 48;

// At small sizes the logo's dark diamonds and thin ring blur into the tile; a bold emblem keeps
// its shape: a thick gold ring around four gold diamonds.
void paintBoldEmblem(QPainter& painter, const Style& style, const QPointF& centre, qreal radius) {
    painter.setPen(
        QPen(goldGradient(style, centre.y() - radius, centre.y() + radius), radius * 0.16));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    const qreal half = radius * 0.32;
    painter.setPen(Qt::NoPen);
    painter.setBrush(goldGradient(style, centre.y() - radius * 0.7, centre.y() + radius * 0.7));
    for (const QPointF offset : {QPointF(-1, 0), QPointF(0, -1), QPointF(1, 0), QPointF(0, 1)}) {
        const QPointF at = centre + offset * (half * 1.2);
        painter.drawPolygon(QPolygonF({at + QPointF(-half, 0), at + QPointF(0, -half),
                                       at + QPointF(half, 0), at + QPointF(0, half)}));
    }
}

QImage icon(const Style& style, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal edge = std::max(1.0, size / 32.0);
    const QRectF tile = QRectF(0, 0, size, size).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
    QPainterPath outline;
    outline.addRoundedRect(tile, size * 0.2, size * 0.2);

    QRadialGradient glow(tile.center() - QPointF(0, size * 0.1), size * 0.75);
    glow.setColorAt(0, style.colour("violet"));
    glow.setColorAt(0.6, style.colour("deep"));
    glow.setColorAt(1, style.colour("night"));
    painter.setPen(QPen(chromeGradient(style, 0, size), edge));
    painter.setBrush(glow);
    painter.drawPath(outline);

    painter.setClipPath(outline);
    if (size >= kSmallestLettered)
        paintAnswerEmblem(painter, style, tile.center(), size * 0.36);
    else
        paintBoldEmblem(painter, style, tile.center(), size * 0.34);
    return image;
}

} // namespace

void paintIcons(const Style& style, const QDir& out) {
    for (const int size : kIconSizes) {
        const QString path = out.filePath(QString::number(size) + ".png");
        if (!icon(style, size).save(path, "PNG"))
            throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace kv::paint
