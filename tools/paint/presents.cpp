// SPDX-License-Identifier: GPL-3.0-or-later
// The shop's pictures: wallpapers, a postcard, a calendar, a diploma, a cup and the
// millionaires' card. Each present has its own folder, packed into its own archive.
#include "canvas.h"
#include "emblems.h"
#include "pictures.h"

#include <QDate>
#include <QLocale>

namespace kv::paint {

namespace {

// The subfolder is created relative to out and returned as its own directory. mkpath's result is
// not checked here, so a failure only shows up when the picture is saved.
QDir folder(const QDir& out, const QString& name) {
    out.mkpath(name);
    return QDir(out.filePath(name));
}

// A night-filled picture with the studio painted over it; the fixed seeds used below make each
// picture come out the same on every run.
QImage studio(const Style& style, QSize size, std::uint64_t seed) {
    QImage image = newImage(size.width(), size.height(), style.colour("night"));
    QPainter painter(&image);
    paintStudio(painter, image.rect(), style, seed);
    return image;
}

// A wallpaper with one large emblem, a title and a line beneath it.
QImage showcase(const Style& style, QSize size, Emblem emblem, const QString& title,
                const QString& line, std::uint64_t seed) {
    QImage image = studio(style, size, seed);
    QPainter painter(&image);
    // One unit is a hundredth of the height, so the layout scales with the height and the width
    // only sets the centre. At 1080 high the emblem has a radius of 259 at y = 410, and the title
    // is 118 pixels tall at y = 821.
    const qreal unit = size.height() / 100.0;
    paintEmblem(painter, style, emblem, {size.width() / 2.0, unit * 38}, unit * 24);
    paintGlowingText(painter, title, serif(static_cast<int>(unit * 11)),
                     {size.width() / 2.0, unit * 76}, goldGradient(style, unit * 70, unit * 82),
                     style.colour("magenta"), static_cast<int>(unit * 1.2));
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = serif(static_cast<int>(unit * 4.2), false);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(style.colour("chrome-hi"));
    // The line is centred in the band from 85 to 93 percent of the height.
    painter.drawText(QRectF(0, unit * 85, size.width(), unit * 8), Qt::AlignCenter, line);
    return image;
}

QImage postcard(const Style& style) {
    QImage image = studio(style, {800, 600}, 7);
    QPainter painter(&image);
    paintEmblem(painter, style, Emblem::Star, {400, 190}, 120);
    paintGlowingText(painter, style.text("postcard.title"), serif(64), {400, 380},
                     goldGradient(style, 350, 410), style.colour("magenta"), 8);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(serif(28, false));
    painter.setPen(style.colour("chrome-hi"));
    // The body wraps inside a 640-wide box with 80-pixel margins on each side.
    painter.drawText(QRectF(80, 430, 640, 120), Qt::AlignCenter | Qt::TextWordWrap,
                     style.text("postcard.body"));
    return image;
}

void paintMonth(QPainter& painter, const Style& style, const QRectF& box, int year, int month,
                const QString& name, const QStringList& days) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(8, 10, 50, 170));
    painter.drawRoundedRect(box, 10, 10);
    painter.setPen(style.colour("gold"));
    painter.setFont(serif(static_cast<int>(box.height() * 0.11)));
    painter.drawText(QRectF(box.left(), box.top() + 4, box.width(), box.height() * 0.15),
                     Qt::AlignCenter, name);
    // The header row takes 18 percent of the box and each day cell 12 percent. Row 0 holds the
    // weekday names, and the dates start at row 1.
    const qreal cellW = box.width() / 7, cellH = box.height() * 0.12;
    const qreal top = box.top() + box.height() * 0.18;
    painter.setFont(sans(static_cast<int>(cellH * 0.45), false));
    for (int d = 0; d < 7; ++d) {
        // Columns 5 and 6 are drawn in red, and days needs at least seven names.
        painter.setPen(d >= 5 ? QColor(255, 120, 120) : style.colour("chrome-mid"));
        painter.drawText(QRectF(box.left() + d * cellW, top, cellW, cellH), Qt::AlignCenter,
                         days[d]);
    }
    const QDate first(year, month, 1);
    // QDate counts weekdays from Monday = 1 to Sunday = 7, so weeks start on Monday. A month
    // starting on a Wednesday puts day 1 in column 2.
    int row = 1, column = first.dayOfWeek() - 1;
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        painter.setPen(column >= 5 ? QColor(255, 140, 140) : style.colour("chrome-hi"));
        painter.drawText(QRectF(box.left() + column * cellW, top + row * cellH, cellW, cellH),
                         Qt::AlignCenter, QString::number(day));
        // After Sunday the comma expression wraps to column 0 and moves down a row.
        if (++column == 7) column = 0, ++row;
    }
}

QImage calendar(const Style& style) {
    QImage image = studio(style, {1280, 1024}, 11);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QString yearText = style.text("calendar.year");
    paintGlowingText(painter, style.text("title") + "  " + yearText, serif(72), {640, 70},
                     goldGradient(style, 40, 100), style.colour("magenta"), 8);
    // months needs at least twelve names, one per box.
    const QStringList months = style.words("calendar.months"), days = style.words("calendar.days");
    for (int month = 0; month < 12; ++month) {
        // Four columns 305 apart and three rows 285 apart. The last box ends at x = 40 + 3 × 305 +
        // 285 = 1240, leaving 40-pixel margins on a 1280 width.
        const QRectF box(40 + (month % 4) * 305, 150 + (month / 4) * 285, 285, 265);
        // The year is read from the style's text with toInt, so that text must be a plain number.
        paintMonth(painter, style, box, yearText.toInt(), month + 1, months[month], days);
    }
    return image;
}

QImage diploma(const Style& style) {
    // 1600 by 1131 has about the √2 proportion of A-series paper.
    const QSize size(1600, 1131);
    QImage image = newImage(size.width(), size.height(), style.colour("ivory"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QRadialGradient paper(800, 560, 900);
    paper.setColorAt(0, style.colour("ivory"));
    paper.setColorAt(1, QColor(232, 218, 180));
    // The radial gradient darkens the paper towards the corners, over the plain ivory fill.
    painter.fillRect(image.rect(), paper);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(goldGradient(style, 0, size.height()), 18));
    painter.drawRect(QRectF(30, 30, 1540, 1071));
    painter.setPen(QPen(style.colour("panel"), 4));
    painter.drawRect(QRectF(62, 62, 1476, 1007));
    for (const QPointF corner :
         {QPointF(62, 62), QPointF(1538, 62), QPointF(62, 1069), QPointF(1538, 1069)}) {
        painter.setPen(QPen(style.colour("gold-lo"), 2));
        painter.setBrush(style.colour("gold"));
        painter.drawPath(starPath(corner, 28, 11));
    }
    paintEmblem(painter, style, Emblem::Medal, {800, 190}, 100);
    paintGlowingText(painter, style.text("diploma.title"), serif(130), {800, 390},
                     goldGradient(style, 340, 440), QColor(255, 220, 120), 6);
    const QColor ink = style.colour("ink");
    // Every line is centred and wrapped between x = 160 and 1440. It is italic unless bold is set.
    auto line = [&](const QString& text, int pixelSize, qreal top, qreal height,
                    bool bold = false) {
        QFont font = serif(pixelSize, bold);
        font.setItalic(!bold);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(160, top, 1280, height), Qt::AlignCenter | Qt::TextWordWrap, text);
    };
    line(style.text("diploma.lead"), 40, 480, 60);
    line(style.text("diploma.blank"), 44, 560, 70);
    line(style.text("diploma.body"), 38, 650, 110);
    painter.setPen(style.colour("panel"));
    painter.setFont(serif(62));
    painter.drawText(QRectF(100, 780, 1400, 90), Qt::AlignCenter, style.text("diploma.rank"));
    painter.setFont(serif(34, false));
    painter.setPen(ink);
    painter.drawText(QRectF(160, 940, 600, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     style.text("diploma.date"));
    painter.drawText(QRectF(840, 940, 600, 60), Qt::AlignRight | Qt::AlignVCenter,
                     style.text("diploma.sign"));
    return image;
}

} // namespace

void paintPresents(const Style& style, const QDir& out) {
    saveJpeg(postcard(style), folder(out, "postcard").filePath("kvadrella_otkrytka.jpg"));
    const QDir studioDir = folder(out, "studio");
    // All the studio wallpapers use seed 3, at three sizes.
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
        const QString name = QString("studio_%1x%2.jpg").arg(size.width()).arg(size.height());
        saveJpeg(studio(style, size, 3), studioDir.filePath(name));
    }
    const QDir logoDir = folder(out, "logo");
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1200), QSize(1920, 1080)}) {
        const QString name = QString("kvadrella_%1x%2.jpg").arg(size.width()).arg(size.height());
        saveJpeg(logoPicture(style, size), logoDir.filePath(name));
    }
    saveJpeg(calendar(style), folder(out, "calendar").filePath("kvadrella_calendar.jpg"));
    saveJpeg(diploma(style), folder(out, "diploma").filePath("diplom.jpg"));
    // The trophy and club pictures share the showcase layout, differing only in size, emblem,
    // texts and seed.
    saveJpeg(showcase(style, {1280, 1024}, Emblem::Trophy, style.text("trophy.title"),
                      style.text("trophy.body"), 21),
             folder(out, "trophy").filePath("zolotoy_kubok_1280x1024.jpg"));
    saveJpeg(showcase(style, {1920, 1080}, Emblem::Crown, style.text("club.title"),
                      style.text("club.body"), 31),
             folder(out, "club").filePath("klub_millionerov_1920x1080.jpg"));
}

} // namespace kv::paint
