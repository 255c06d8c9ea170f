// SPDX-License-Identifier: GPL-3.0-or-later
#include "emblems.h"

#include "canvas.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace kv::paint {

namespace {

// Every emblem is drawn in a unit box (-1 .. 1) and scaled to its radius.
struct Ink {
    // Ink keeps only a reference to the style, so it must not outlive it; paintEmblem builds it as
    // a temporary for a single draw call. Because the gradients span -1 to 1 and the pens have
    // widths in unit-box units, the painter's scale turns them into page sizes: at radius 100 the
    // edge pen is 3 pixels wide.
    const Style& style;
    QBrush gold() const { return goldGradient(style, -1, 1); }
    QBrush chrome() const { return chromeGradient(style, -1, 1); }
    QPen edge(qreal width = 0.03) const { return QPen(QColor(40, 20, 0), width); }
    QPen line(const QBrush& brush, qreal width) const {
        return QPen(brush, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
};

void questionMark(QPainter& p, const Ink& ink) {
    QPainterPath mark;
    mark.addText(0, 0, serif(100), "?");
    const QRectF box = mark.boundingRect();
    QTransform fit;
    fit.scale(1.8 / box.height(), 1.8 / box.height());
    fit.translate(-box.center().x(), -box.center().y());
    p.setPen(ink.edge());
    p.setBrush(ink.gold());
    p.drawPath(fit.map(mark));
}

void globe(QPainter& p, const Ink& ink) {
    // The gradient's centre sits up and to the left of the disc, so the sea is lightest there,
    // like a highlight.
    QRadialGradient sea(QPointF(-0.3, -0.3), 1.3);
    sea.setColorAt(0, QColor(90, 150, 255));
    sea.setColorAt(1, QColor(10, 30, 110));
    p.setPen(ink.line(ink.gold(), 0.06));
    p.setBrush(sea);
    p.drawEllipse(QPointF(0, 0), 0.9, 0.9);
    p.setBrush(Qt::NoBrush);
    p.setPen(ink.line(ink.chrome(), 0.025));
    // The meridians are ellipses as tall as the globe but narrower, at 0.3 and 0.62 of its 0.9
    // radius.
    for (const qreal w : {0.3, 0.62})
        p.drawEllipse(QPointF(0, 0), w * 0.9, 0.9);
    p.drawLine(QPointF(0, -0.9), QPointF(0, 0.9));
    for (const qreal y : {-0.55, 0.0, 0.55}) {
        // The half-width comes from x² + y² = 0.81, so each parallel ends exactly on the rim; for
        // y = 0.55 it is sqrt(0.5075), about 0.71.
        const qreal half = std::sqrt(0.81 - y * y);
        p.drawLine(QPointF(-half, y), QPointF(half, y));
    }
}

void book(QPainter& p, const Ink& ink) {
    p.setPen(ink.edge());
    // Side -1 draws the left page and +1 mirrors it to the right. The rulings change the pen, so
    // it is set back to the edge pen before the next page.
    for (const int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(0, -0.45);
        page.cubicTo(side * 0.35, -0.65, side * 0.7, -0.6, side * 0.95, -0.5);
        page.lineTo(side * 0.95, 0.55);
        page.cubicTo(side * 0.7, 0.45, side * 0.35, 0.5, 0, 0.65);
        page.closeSubpath();
        p.setBrush(QColor(250, 244, 225));
        p.drawPath(page);
        p.setPen(QPen(QColor(120, 110, 150), 0.02));
        for (int row = 0; row < 5; ++row) {
            const qreal y = -0.3 + row * 0.17;
            p.drawLine(QPointF(side * 0.15, y), QPointF(side * 0.8, y - 0.03));
        }
        p.setPen(ink.edge());
    }
    // The spine is drawn after both pages so it covers their meeting edges.
    p.setPen(ink.line(ink.gold(), 0.07));
    p.drawLine(QPointF(0, -0.45), QPointF(0, 0.65));
}

void note(QPainter& p, const Ink& ink) {
    p.setPen(ink.edge());
    p.setBrush(ink.gold());
    QPainterPath beam;
    beam.addPolygon(QPolygonF(
        {QPointF(-0.35, -0.75), QPointF(0.65, -0.95), QPointF(0.65, -0.7), QPointF(-0.35, -0.5)}));
    beam.addRect(QRectF(-0.35, -0.72, 0.1, 1.25));
    beam.addRect(QRectF(0.55, -0.92, 0.1, 1.25));
    // simplified() merges the beam and both stems into one outline, so no edges are stroked where
    // they overlap.
    p.drawPath(beam.simplified());
    for (const QPointF head : {QPointF(-0.5, 0.55), QPointF(0.4, 0.35)}) {
        // save and restore keep each note head's tilt from carrying over to the next head.
        p.save();
        p.translate(head);
        p.rotate(-25);
        p.drawEllipse(QPointF(0, 0), 0.27, 0.19);
        p.restore();
    }
}

void hourglass(QPainter& p, const Ink& ink) {
    QPainterPath glass;
    glass.moveTo(-0.5, -0.8);
    glass.lineTo(0.5, -0.8);
    glass.cubicTo(0.5, -0.2, 0.08, -0.15, 0.08, 0);
    glass.cubicTo(0.08, 0.15, 0.5, 0.2, 0.5, 0.8);
    glass.lineTo(-0.5, 0.8);
    glass.cubicTo(-0.5, 0.2, -0.08, 0.15, -0.08, 0);
    glass.cubicTo(-0.08, -0.15, -0.5, -0.2, -0.5, -0.8);
    p.setPen(QPen(QColor(200, 220, 255), 0.03));
    // The glass fill is mostly transparent (alpha 70), so the sand and the backdrop show through
    // it.
    p.setBrush(QColor(150, 190, 255, 70));
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.gold());
    // Top sand, bottom mound and the falling stream between them have no pen, so they read as one
    // mass.
    p.drawPolygon(QPolygonF({QPointF(-0.3, -0.45), QPointF(0.3, -0.45), QPointF(0, -0.05)}));
    p.drawPolygon(QPolygonF({QPointF(0, 0.45), QPointF(0.42, 0.78), QPointF(-0.42, 0.78)}));
    p.drawRect(QRectF(-0.015, -0.05, 0.03, 0.5));
    p.setPen(ink.edge());
    p.setBrush(ink.chrome());
    // The caps are drawn last so they cover the open ends of the glass outline.
    p.drawRoundedRect(QRectF(-0.65, -0.95, 1.3, 0.15), 0.05, 0.05);
    p.drawRoundedRect(QRectF(-0.65, 0.8, 1.3, 0.15), 0.05, 0.05);
}

void atom(QPainter& p, const Ink& ink) {
    p.setBrush(Qt::NoBrush);
    p.setPen(ink.line(ink.chrome(), 0.05));
    // Three copies of one orbit, turned 60 degrees apart.
    for (const int angle : {0, 60, 120}) {
        p.save();
        p.rotate(angle);
        p.drawEllipse(QPointF(0, 0), 0.95, 0.35);
        p.restore();
    }
    p.setPen(ink.edge());
    p.setBrush(ink.gold());
    p.drawEllipse(QPointF(0, 0), 0.18, 0.18);
    // The electrons use the unrotated ellipse's parametric form, so all three sit on the
    // horizontal orbit.
    for (const int angle : {20, 140, 260}) {
        const double a = angle * std::numbers::pi / 180;
        p.drawEllipse(QPointF(0.95 * std::cos(a), 0.35 * std::sin(a)), 0.07, 0.07);
    }
}

void microphone(QPainter& p, const Ink& ink) {
    p.setPen(ink.edge());
    p.setBrush(ink.chrome());
    // The corner radius is half the capsule's width, so the top and bottom are fully round.
    p.drawRoundedRect(QRectF(-0.3, -0.95, 0.6, 0.95), 0.3, 0.3);
    p.setPen(QPen(QColor(60, 70, 120), 0.02));
    for (int row = 1; row < 6; ++row)
        p.drawLine(QPointF(-0.28, -0.95 + row * 0.14), QPointF(0.28, -0.95 + row * 0.14));
    p.setPen(ink.line(ink.gold(), 0.08));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree. Starting at the left and sweeping 180 degrees
    // counter-clockwise traces the lower half, a cradle whose bottom at y = 0.35 is where the
    // stand begins.
    p.drawArc(QRectF(-0.5, -0.6, 1.0, 0.95), 180 * 16, 180 * 16);
    p.drawLine(QPointF(0, 0.35), QPointF(0, 0.8));
    p.drawLine(QPointF(-0.35, 0.85), QPointF(0.35, 0.85));
}

void lightbulb(QPainter& p, const Ink& ink) {
    QRadialGradient shine(QPointF(0, -0.3), 0.8);
    shine.setColorAt(0, QColor(255, 255, 220));
    shine.setColorAt(1, QColor(255, 200, 40));
    QPainterPath bulb;
    bulb.moveTo(-0.25, 0.4);
    bulb.cubicTo(-0.3, 0.1, -0.65, -0.05, -0.65, -0.4);
    // The arc's rectangle is centred on y = -0.4, so it starts at (-0.65, -0.4), exactly where the
    // previous curve ended. Its negative sweep runs over the top of the bulb.
    bulb.arcTo(QRectF(-0.65, -1.0, 1.3, 1.2), 180, -180);
    bulb.cubicTo(0.65, -0.05, 0.3, 0.1, 0.25, 0.4);
    bulb.closeSubpath();
    p.setPen(ink.edge());
    p.setBrush(shine);
    p.drawPath(bulb);
    p.setBrush(ink.chrome());
    for (int ring = 0; ring < 3; ++ring)
        p.drawRoundedRect(QRectF(-0.27, 0.42 + ring * 0.13, 0.54, 0.11), 0.04, 0.04);
    p.setPen(ink.line(QColor(255, 240, 160), 0.04));
    // The seven rays fan from 1.1π to 1.9π (198 to 342 degrees) around the bulb's centre at (0,
    // -0.4). Their sines are negative, so they sit above the centre, and they run from 0.78 to
    // 0.98 out, clear of the 0.65 glass.
    for (int ray = 0; ray < 7; ++ray) {
        const double a = std::numbers::pi * (1.1 + ray * 0.8 / 6);
        p.drawLine(QPointF(0.78 * std::cos(a), -0.4 + 0.78 * std::sin(a)),
                   QPointF(0.98 * std::cos(a), -0.4 + 0.98 * std::sin(a)));
    }
}

void stopwatch(QPainter& p, const Ink& ink) {
    p.setPen(ink.edge());
    p.setBrush(ink.chrome());
    p.drawRoundedRect(QRectF(-0.12, -1.0, 0.24, 0.2), 0.04, 0.04);
    p.setBrush(ink.gold());
    p.drawEllipse(QPointF(0, 0.1), 0.82, 0.82);
    p.setBrush(QColor(250, 246, 230));
    p.drawEllipse(QPointF(0, 0.1), 0.68, 0.68);
    p.setPen(QPen(QColor(40, 40, 60), 0.04));
    // Twelve ticks, one every 30 degrees, around the face centre at (0, 0.1).
    for (int tick = 0; tick < 12; ++tick) {
        const double a = tick * std::numbers::pi / 6;
        p.drawLine(QPointF(0.56 * std::cos(a), 0.1 + 0.56 * std::sin(a)),
                   QPointF(0.64 * std::cos(a), 0.1 + 0.64 * std::sin(a)));
    }
    p.setPen(ink.line(QColor(200, 20, 20), 0.05));
    p.drawLine(QPointF(0, 0.1), QPointF(0.3, -0.35));
    p.setPen(ink.line(QColor(30, 30, 50), 0.06));
    p.drawLine(QPointF(0, 0.1), QPointF(-0.35, 0.1));
}

void trophy(QPainter& p, const Ink& ink) {
    QPainterPath cup;
    cup.moveTo(-0.55, -0.85);
    cup.lineTo(0.55, -0.85);
    cup.cubicTo(0.55, -0.1, 0.3, 0.15, 0.08, 0.2);
    cup.lineTo(0.08, 0.5);
    cup.lineTo(0.35, 0.62);
    cup.lineTo(-0.35, 0.62);
    cup.lineTo(-0.08, 0.5);
    cup.lineTo(-0.08, 0.2);
    cup.cubicTo(-0.3, 0.15, -0.55, -0.1, -0.55, -0.85);
    p.setPen(ink.line(ink.gold(), 0.09));
    p.setBrush(Qt::NoBrush);
    // The handles are drawn before the cup so the body hides their inner ends. The left arc sweeps
    // through the left side, and the right arc, with its negative sweep, through the right.
    p.drawArc(QRectF(-0.85, -0.75, 0.5, 0.55), 90 * 16, 180 * 16);
    p.drawArc(QRectF(0.35, -0.75, 0.5, 0.55), 90 * 16, -180 * 16);
    p.setPen(ink.edge());
    p.setBrush(ink.gold());
    p.drawPath(cup);
    p.setBrush(QColor(60, 30, 10));
    p.drawRoundedRect(QRectF(-0.5, 0.62, 1.0, 0.3), 0.04, 0.04);
    p.setBrush(ink.gold());
    p.drawRect(QRectF(-0.3, 0.7, 0.6, 0.12));
}

void crown(QPainter& p, const Ink& ink) {
    QPainterPath band;
    band.moveTo(-0.85, 0.45);
    band.lineTo(-0.95, -0.5);
    band.lineTo(-0.45, -0.05);
    band.lineTo(0, -0.75);
    band.lineTo(0.45, -0.05);
    band.lineTo(0.95, -0.5);
    band.lineTo(0.85, 0.45);
    band.closeSubpath();
    p.setPen(ink.edge());
    p.setBrush(ink.gold());
    p.drawPath(band);
    p.drawRoundedRect(QRectF(-0.9, 0.4, 1.8, 0.25), 0.05, 0.05);
    // The gems sit on the base band at x = -0.5, 0 and 0.5.
    const QColor gems[] = {QColor(220, 30, 60), QColor(40, 120, 255), QColor(30, 200, 120)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(gems[i]);
        p.drawEllipse(QPointF(-0.5 + i * 0.5, 0.52), 0.08, 0.08);
    }
    p.setBrush(QColor(255, 250, 230));
    // The pearls sit just above the three tallest points of the band.
    for (const QPointF tip : {QPointF(-0.95, -0.55), QPointF(0, -0.8), QPointF(0.95, -0.55)})
        p.drawEllipse(tip, 0.08, 0.08);
}

void medal(QPainter& p, const Ink& ink) {
    p.setPen(ink.edge());
    p.setBrush(QColor(200, 20, 40));
    // The red ribbon is drawn first, so the blue one crosses over it.
    p.drawPolygon(QPolygonF(
        {QPointF(-0.45, -1), QPointF(-0.1, -1), QPointF(0.2, -0.2), QPointF(-0.1, -0.2)}));
    p.setBrush(QColor(30, 60, 200));
    p.drawPolygon(
        QPolygonF({QPointF(0.45, -1), QPointF(0.1, -1), QPointF(-0.2, -0.2), QPointF(0.1, -0.2)}));
    p.setBrush(ink.gold());
    p.drawEllipse(QPointF(0, 0.3), 0.62, 0.62);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 90, 0), 0.03));
    p.drawEllipse(QPointF(0, 0.3), 0.5, 0.5);
    p.setPen(ink.edge());
    p.setBrush(QColor(255, 240, 160));
    p.drawPath(starPath(QPointF(0, 0.3), 0.35, 0.15));
}

void shield(QPainter& p, const Ink& ink) {
    QPainterPath outline;
    outline.moveTo(0, -0.95);
    outline.cubicTo(0.35, -0.75, 0.65, -0.75, 0.8, -0.8);
    outline.cubicTo(0.85, 0.1, 0.55, 0.65, 0, 0.95);
    outline.cubicTo(-0.55, 0.65, -0.85, 0.1, -0.8, -0.8);
    outline.cubicTo(-0.65, -0.75, -0.35, -0.75, 0, -0.95);
    p.setPen(ink.line(ink.gold(), 0.08));
    QLinearGradient face(0, -1, 0, 1);
    face.setColorAt(0, QColor(40, 80, 210));
    face.setColorAt(1, QColor(8, 16, 80));
    p.setBrush(face);
    p.drawPath(outline);
    p.setPen(ink.edge());
    p.setBrush(ink.gold());
    p.drawPath(starPath(QPointF(0, -0.02), 0.42, 0.18));
}

void star(QPainter& p, const Ink& ink) {
    p.setPen(ink.edge());
    p.setBrush(ink.gold());
    p.drawPath(starPath(QPointF(0, 0.05), 0.95, 0.42));
    // A smaller, translucent pale star inside the first one acts as a highlight.
    p.setBrush(QColor(255, 255, 230, 120));
    p.drawPath(starPath(QPointF(0, 0.05), 0.5, 0.22));
}

void coins(QPainter& p, const Ink& ink) {
    p.setPen(ink.edge());
    const QPointF stacks[] = {{-0.5, 0.7}, {0.05, 0.7}, {0.55, 0.7}};
    const int heights[] = {5, 8, 6};
    // Each stack is drawn from the bottom up, coins 0.16 apart, so every higher coin covers the
    // top of the one below. The tallest stack of 8 has its top coin at y = 0.7 - 7 × 0.16 = -0.42.
    for (int s = 0; s < 3; ++s) {
        for (int c = 0; c < heights[s]; ++c) {
            const QPointF at = stacks[s] - QPointF(0, c * 0.16);
            p.setBrush(QColor(150, 90, 0));
            p.drawRect(QRectF(at.x() - 0.28, at.y() - 0.08, 0.56, 0.1));
            p.setBrush(ink.gold());
            p.drawEllipse(QPointF(at.x(), at.y() - 0.08), 0.28, 0.09);
        }
    }
}

} // namespace

void paintEmblem(QPainter& painter, const Style& style, Emblem emblem, const QPointF& centre,
                 qreal radius) {
    using Draw = void (*)(QPainter&, const Ink&);
    // The table is indexed by the enum's value, so its order must match Emblem's declaration, and
    // emblem must be one of its fifteen values.
    static constexpr Draw draws[] = {questionMark, globe,      book,      note,      hourglass,
                                     atom,         microphone, lightbulb, stopwatch, trophy,
                                     crown,        medal,      shield,    star,      coins};
    // save and restore undo the translation, scale, render hint, pen and brush, including what
    // paintHalo leaves set.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The halo is drawn in page coordinates before the transform, at 1.5 times the emblem's
    // radius.
    paintHalo(painter, style, centre, radius * 1.5, 110);
    painter.translate(centre);
    painter.scale(radius, radius);
    draws[static_cast<int>(emblem)](painter, Ink{style});
    painter.restore();
}

} // namespace kv::paint
