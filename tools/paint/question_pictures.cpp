// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures shown above the host's words: studio cards for ordinary questions, badges for the
// safe levels 5 and 10 and for the last question. Their counts go to the number file that the
// game reads at start.
#include "canvas.h"
#include "emblems.h"
#include "pictures.h"

#include <QFile>

#include <stdexcept>

namespace kv::paint {

namespace {

// Every picture shares this size; the centre x of 172.5 used below is half of its 345-pixel width.
const QSize cardSize(345, 249);

// Two rims: a 4-pixel chrome stroke inset by 2 so that the whole stroke stays inside the image,
// then a thin 1.2-pixel rim inside it. save and restore leave the caller's pen, brush and hints as
// they were.
void frame(QPainter& painter, const Style& style, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(chromeGradient(style, area.top(), area.bottom()), 4));
    painter.drawRoundedRect(area.adjusted(2, 2, -2, -2), 10, 10);
    painter.setPen(QPen(style.colour("rim"), 1.2));
    painter.drawRoundedRect(area.adjusted(4.5, 4.5, -4.5, -4.5), 8, 8);
    painter.restore();
}

// The seed goes straight to paintStudio. The callers give each picture its own seed: 101 to 110
// for posts, and 500+i, 1000+i and 1500+i for badges.
QImage card(const Style& style, std::uint64_t seed) {
    QImage image = newImage(cardSize.width(), cardSize.height(), style.colour("night"));
    QPainter painter(&image);
    paintStudio(painter, image.rect(), style, seed);
    return image;
}

// Style::text throws for a missing key, so "post.N" must exist for every N from 1 to 10. It may
// still hold an empty value, which drops the caption.
QImage postPicture(const Style& style, int number, Emblem emblem) {
    QImage image = card(style, 100 + number);
    QPainter painter(&image);
    const QString caption = style.text(QString("post.%1").arg(number));
    const bool captioned = !caption.isEmpty();
    // Without a caption, the emblem grows from 68 to 88 and moves down from y 100 to about the
    // card's middle (124 of 249), using the room the caption at y 210 would take.
    paintEmblem(painter, style, emblem, {172.5, captioned ? 100.0 : 124.0}, captioned ? 68 : 88);
    if (captioned)
        paintGlowingText(painter, caption, serif(26), {172.5, 210}, goldGradient(style, 195, 225),
                         style.colour("magenta"), 5);
    frame(painter, style, image.rect());
    return image;
}

// The emblem sits on the left; the caption and amount share the right half. The texts
// level+".caption" and level+".amount" must both exist.
QImage badgePicture(const Style& style, const QString& level, Emblem emblem, std::uint64_t seed) {
    QImage image = card(style, seed);
    QPainter painter(&image);
    paintEmblem(painter, style, emblem, {88, 124}, 66);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(style.colour("chrome-hi"));
    painter.setFont(serif(24, false));
    painter.drawText(QRectF(160, 50, 175, 70), Qt::AlignCenter | Qt::TextWordWrap,
                     style.text(level + ".caption"));
    const QString amount = style.text(level + ".amount");
    // Amounts longer than six characters are set smaller so they fit. For example, "32 000" (6
    // characters) gets 50, and "1 000 000" (9 characters) gets 36.
    const int size = amount.size() > 6 ? 36 : 50;
    paintGlowingText(painter, amount, serif(size), {250, 160}, goldGradient(style, 140, 180),
                     style.colour("magenta"), 6);
    frame(painter, style, image.rect());
    return image;
}

// One decimal number per line with CRLF endings. Throws if the file cannot be opened; QFile closes
// the file when it goes out of scope.
void writeCounts(const QString& path, const QList<int>& counts) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    for (const int count : counts)
        file.write(QByteArray::number(count) + "\r\n");
}

} // namespace

void paintQuestionPictures(const Style& style, const QDir& out) {
    const Emblem posts[] = {Emblem::QuestionMark, Emblem::Globe, Emblem::Lightbulb,  Emblem::Book,
                            Emblem::Hourglass,    Emblem::Atom,  Emblem::Microphone, Emblem::Note,
                            Emblem::Stopwatch,    Emblem::Star};
    // Counts the posts written, so it ends at 10, the size of posts[], and becomes the first value
    // in the count file.
    int number = 0;
    for (const Emblem emblem : posts) {
        ++number;
        saveJpeg(postPicture(style, number, emblem),
                 out.filePath(QString("post%1.jpg").arg(number)));
    }
    const Emblem safe[] = {Emblem::Shield, Emblem::Medal, Emblem::Star};
    const Emblem top[] = {Emblem::Crown, Emblem::Coins, Emblem::Trophy};
    // The level-10 badges take safe[] shifted by one (Medal, Star, Shield), so the 5Q and 10Q
    // pictures with the same index never show the same emblem.
    for (int i = 0; i < 3; ++i) {
        saveBmp(badgePicture(style, "level5", safe[i], 500 + i),
                out.filePath(QString("5Q%1.bmp").arg(i + 1)));
        saveBmp(badgePicture(style, "level10", safe[(i + 1) % 3], 1000 + i),
                out.filePath(QString("10Q%1.bmp").arg(i + 1)));
        saveJpeg(badgePicture(style, "level15", top[i], 1500 + i),
                 out.filePath(QString("15Q%1.jpg").arg(i + 1)));
    }
    // The order is posts, then 5Q, 10Q and 15Q. The three literal 3s must match the loop bound
    // above.
    writeCounts(out.filePath("ImgDop.vbi"), {number, 3, 3, 3});
}

} // namespace kv::paint
