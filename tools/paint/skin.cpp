// SPDX-License-Identifier: GPL-3.0-or-later
// The screens' skin. Every button body is one flat area of the style's "body" colour with hard
// edges: the screens tint a button by flood-filling exactly that colour from fixed points, so
// the body must be a single connected area under those points, and the game icons must keep
// every black area under one of their points (anything left black would not take the tint).
#include "canvas.h"
#include "pictures.h"

#include <QPainterPath>

#include <cmath>

namespace kv::paint {

namespace {

// An elongated hexagon, the quiz lozenge, inset by the given margin.
QPolygonF lozenge(const QSizeF& size, qreal tip, qreal inset) {
    const qreal left = inset, right = size.width() - inset, top = inset,
                bottom = size.height() - inset, middle = size.height() / 2;
    const qreal slant = tip * (1 - 2 * inset / size.height());
    return QPolygonF({QPointF(left, middle), QPointF(left + slant, top),
                      QPointF(right - slant, top), QPointF(right, middle),
                      QPointF(right - slant, bottom), QPointF(left + slant, bottom)});
}

// A chrome-framed outline whose inner area is filled with the exact body colour, without
// antialiasing so that no blended pixel creeps into the area the tint replaces.
template <typename Outline>
QImage framedBody(const Style& style, int width, int height, const QColor& body, Outline outline) {
    QImage image = newImage(width, height, style.colour("key"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(chromeGradient(style, 0, height));
    painter.drawPath(outline(0.5));
    painter.setBrush(style.colour("rim"));
    painter.drawPath(outline(2.6));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(body);
    painter.drawPath(outline(3.6));
    return image;
}

// A glint along the upper edge of the body: fixed light pixels that read as gloss under any
// tint while the body around them stays one connected area.
void addGloss(QImage& image, const Style& style, qreal fromX, qreal toX, qreal y) {
    QPainter painter(&image);
    QLinearGradient glint(fromX, 0, toX, 0);
    QColor gloss = style.colour("gloss");
    glint.setColorAt(0, style.colour("rim"));
    glint.setColorAt(0.5, gloss);
    glint.setColorAt(1, style.colour("rim"));
    painter.setPen(QPen(QBrush(glint), 1));
    painter.drawLine(QPointF(fromX, y + 0.5), QPointF(toX, y + 0.5));
}

QImage button(const Style& style, int width, int height, qreal tip) {
    QImage image = framedBody(style, width, height, style.colour("body"), [&](qreal inset) {
        QPainterPath path;
        path.addPolygon(lozenge(QSizeF(width, height), tip, inset));
        path.closeSubpath();
        return path;
    });
    addGloss(image, style, tip + 4, width - tip - 4, 6);
    return image;
}

// The game tints its icons by filling black areas, so an icon body is always pure black.
QImage iconBase(const Style& style) {
    return framedBody(style, 60, 35, Qt::black, [](qreal inset) {
        QPainterPath path;
        path.addRoundedRect(QRectF(inset, inset, 60 - 2 * inset, 35 - 2 * inset), 13 - inset,
                            13 - inset);
        return path;
    });
}

// Paints the icon's symbol in the style's symbol colour over the black body.
template <typename Draw>
QImage icon(const Style& style, Draw draw) {
    QImage image = iconBase(style);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, style.colour("symbol"));
    return image;
}

// Stroked digits rather than font glyphs: at this size a font closes the bowl of the "5" and
// leaves black pockets that no fill point reaches. Each zero's hole lies under a fill point.
void digitFive(QPainterPath& path, qreal centreX) {
    path.moveTo(centreX + 2.5, 12);
    path.lineTo(centreX - 2, 12);
    path.lineTo(centreX - 2.5, 16.3);
    path.cubicTo(centreX + 0.5, 14.6, centreX + 3.2, 15.8, centreX + 3, 18.4);
    path.cubicTo(centreX + 2.8, 21.8, centreX - 0.5, 22.6, centreX - 3, 21);
}

void fiftyFifty(QPainter& painter, const QColor& ink) {
    QPainterPath strokes;
    digitFive(strokes, 12);
    strokes.addEllipse(QPointF(21, 17), 2.8, 5);
    digitFive(strokes, 38);
    strokes.addEllipse(QPointF(47, 17), 2.8, 5);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(strokes);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(29.5, 14), 1.3, 1.3);
    painter.drawEllipse(QPointF(29.5, 20.5), 1.3, 1.3);
}

void person(QPainter& painter, const QColor& ink, const QPointF& head, qreal headRadius,
            const QRectF& torso) {
    painter.setPen(QPen(ink, 1.6));
    painter.setBrush(Qt::black);
    QPainterPath shoulders;
    shoulders.moveTo(torso.bottomLeft());
    shoulders.lineTo(torso.left(), torso.top() + torso.width() / 2);
    shoulders.arcTo(torso.left(), torso.top(), torso.width(), torso.width(), 180, -180);
    shoulders.lineTo(torso.bottomRight());
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    painter.drawEllipse(head, headRadius, headRadius);
}

void audience(QPainter& painter, const QColor& ink) {
    person(painter, ink, {16, 8.5}, 4, {8.5, 14, 14, 13});
    person(painter, ink, {44, 8.5}, 4, {37.5, 14, 14, 13});
    person(painter, ink, {30, 11.5}, 4.2, {22, 18, 16, 12});
}

void telephone(QPainter& painter, const QColor& ink) {
    // Handset outline: two cups joined by a bar; their common inside is one black area.
    QPainterPath handset;
    handset.moveTo(12.5, 13.5);
    handset.cubicTo(11.5, 8, 14, 6, 20, 6);
    handset.lineTo(40, 6);
    handset.cubicTo(46, 6, 48.5, 8, 47.5, 13.5);
    handset.lineTo(37.5, 13.5);
    handset.lineTo(35.5, 10.3);
    handset.lineTo(24.5, 10.3);
    handset.lineTo(22.5, 13.5);
    handset.closeSubpath();
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(handset);
    QPainterPath base;
    base.moveTo(22.5, 17.3);
    base.lineTo(37.5, 17.3);
    base.lineTo(44, 28);
    base.lineTo(16, 28);
    base.closeSubpath();
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(base);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(28.5, 22.3), 2.8, 2.8);
}

void backArrow(QPainter& painter, const QColor& ink) {
    QPainterPath turn;
    turn.moveTo(26, 12);
    turn.lineTo(36, 12);
    turn.arcTo(30, 12, 12, 13, 90, -180);
    turn.lineTo(27, 25);
    painter.setPen(QPen(ink, 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(turn);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(QPolygonF({QPointF(17, 12), QPointF(27, 5.5), QPointF(27, 18.5)}));
}

void coinStack(QPainter& painter, const QColor& ink) {
    painter.setPen(QPen(QColor(110, 110, 140), 1));
    painter.setBrush(ink);
    for (int coin = 0; coin < 4; ++coin) {
        const qreal y = 26 - coin * 4.5;
        painter.drawRect(QRectF(21, y - 3, 18, 3.5));
        painter.drawEllipse(QPointF(30, y + 0.5), 9, 2.6);
        painter.drawEllipse(QPointF(30, y - 3), 9, 2.6);
    }
    painter.setPen(QPen(QColor(60, 60, 90), 1.4));
    painter.drawLine(QPointF(30, 8.3), QPointF(30, 10.8));
}

void playTriangle(QPainter& painter, const QColor& ink) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(QPolygonF({QPointF(23, 8), QPointF(23, 27), QPointF(40, 17.5)}));
}

// The vote chart: a dark glass panel with a 10 % grid behind the bars (which stand 13 to 163
// pixels from its top) and the answer letters under them.
QImage voteChart(const Style& style) {
    QImage image = newImage(142, 191, style.colour("key"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient glass(0, 0, 0, 191);
    glass.setColorAt(0, style.colour("deep"));
    glass.setColorAt(1, style.colour("night"));
    painter.setPen(QPen(chromeGradient(style, 0, 191), 2));
    painter.setBrush(glass);
    painter.drawRoundedRect(QRectF(1, 1, 140, 189), 8, 8);
    QColor grid = style.colour("beam");
    grid.setAlpha(60);
    painter.setPen(QPen(grid, 1));
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const qreal y = 163.5 - tenth * 15;
        painter.drawLine(QPointF(6, y), QPointF(136, y));
    }
    painter.setPen(style.colour("gold"));
    painter.setFont(serif(18));
    const QStringList letters = style.words("letters");
    for (int i = 0; i < letters.size(); ++i)
        painter.drawText(QRectF(i * 36 + 2, 165, 30, 24), Qt::AlignCenter, letters[i]);
    return image;
}

QImage voteBar(const Style& style) {
    QImage image = newImage(15, 150, style.colour("gold"));
    QPainter painter(&image);
    QLinearGradient across(0, 0, 15, 0);
    across.setColorAt(0, style.colour("gold-lo"));
    across.setColorAt(0.3, style.colour("gold-hi"));
    across.setColorAt(0.6, style.colour("gold"));
    across.setColorAt(1, style.colour("gold-lo"));
    painter.fillRect(image.rect(), across);
    QLinearGradient down(0, 0, 0, 150);
    down.setColorAt(0, QColor(255, 255, 255, 60));
    down.setColorAt(1, QColor(120, 40, 0, 90));
    painter.fillRect(image.rect(), down);
    return image;
}

QImage background(const Style& style) {
    QImage image = newImage(800, 600, style.colour("night"));
    QPainter painter(&image);
    paintStudio(painter, image.rect(), style, 1);
    return image;
}

} // namespace

void paintAnswerEmblem(QPainter& painter, const Style& style, const QPointF& centre, qreal radius,
                       bool withLetters) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintHalo(painter, style, centre, radius * 1.6, 120);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(goldGradient(style, centre.y() - radius, centre.y() + radius), radius * 0.08));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(style.colour("gold-lo"), radius * 0.02));
    painter.drawEllipse(centre, radius * 0.9, radius * 0.9);
    const qreal half = radius * 0.34;
    const QStringList letters = style.words("letters");
    const QPointF offsets[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const QPointF at = centre + offsets[i] * (half * 1.05);
        QPolygonF diamond({at + QPointF(-half, 0), at + QPointF(0, -half), at + QPointF(half, 0),
                           at + QPointF(0, half)});
        QLinearGradient face(at.x(), at.y() - half, at.x(), at.y() + half);
        face.setColorAt(0, QColor(40, 70, 190));
        face.setColorAt(1, QColor(6, 10, 60));
        painter.setPen(QPen(chromeGradient(style, at.y() - half, at.y() + half), radius * 0.03));
        painter.setBrush(face);
        painter.drawPolygon(diamond);
        if (!withLetters) continue;
        painter.setPen(style.colour("gold"));
        painter.setFont(serif(static_cast<int>(half * 0.8)));
        painter.drawText(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half), Qt::AlignCenter,
                         letters[i]);
    }
    painter.restore();
}

QImage logoPicture(const Style& style, QSize size) {
    QImage image = newImage(size.width(), size.height(), style.colour("night"));
    QPainter painter(&image);
    paintStudio(painter, image.rect(), style, 1);
    // Laid out on an 800 x 600 design, scaled to fit the height and centred.
    const qreal scale = size.height() / 600.0;
    painter.translate((size.width() - 800 * scale) / 2, 0);
    painter.scale(scale, scale);
    paintAnswerEmblem(painter, style, {400, 215}, 135);
    paintGlowingText(painter, style.text("title"), serif(112), {400, 430},
                     goldGradient(style, 385, 475), style.colour("magenta"), 12);
    QFont subtitle = serif(26, false);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    subtitle.setItalic(true);
    painter.setFont(subtitle);
    painter.setPen(style.colour("chrome-hi"));
    painter.drawText(QRectF(-200, 490, 1200, 40), Qt::AlignCenter, style.text("subtitle"));
    return image;
}

namespace {

QImage logo(const Style& style) {
    QImage image = logoPicture(style, {800, 600});
    QPainter painter(&image);
    painter.setFont(sans(12, false));
    painter.setPen(style.colour("chrome-mid"));
    painter.drawText(QRectF(0, 570, 790, 20), Qt::AlignRight, style.text("version"));
    return image;
}

} // namespace

void paintSkin(const Style& style, const QDir& out) {
    auto bmp = [&](const QImage& image, const char* name) { saveBmp(image, out.filePath(name)); };
    bmp(button(style, 337, 50, 22), "but1.bmp");
    bmp(button(style, 200, 50, 20), "but2.bmp");
    bmp(button(style, 100, 40, 14), "but3.bmp");
    bmp(button(style, 300, 40, 16), "but4.bmp");
    bmp(button(style, 360, 40, 18), "buto.bmp");
    bmp(button(style, 720, 65, 28), "butq.bmp");
    bmp(icon(style, fiftyFifty), "p_1.bmp");
    bmp(icon(style, audience), "p_2.bmp");
    bmp(icon(style, telephone), "p_3.bmp");
    bmp(icon(style, backArrow), "p_back.bmp");
    bmp(icon(style, coinStack), "p_take.bmp");
    bmp(icon(style, playTriangle), "p_start.bmp");
    bmp(voteChart(style), "zfon.bmp");
    bmp(voteBar(style), "zbar.bmp");
    saveJpeg(background(style), out.filePath("fon.jpg"));
    saveJpeg(logo(style), out.filePath("logo.jpg"));
}

} // namespace kv::paint
