// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skin_picture.h"

#include "ui/asset_problems.h"
#include "ui/flood_fill.h"
#include "ui/picture_file.h"

#include <QFileInfo>
#include <QPainter>

namespace kv {

SkinPicture::SkinPicture(QWidget* parent)
    : QWidget(parent) {}

bool SkinPicture::load(const QString& path) {
    QString error;
    QImage loaded = loadPictureFile(path, &error);
    return setLoaded(path, std::move(loaded), error);
}

bool SkinPicture::setLoaded(const QString& path, QImage loaded, const QString& error) {
    // On failure image_ and shown_ stay as they were, so the picture keeps showing its old bitmap.
    if (loaded.isNull()) {
        // The screen goes on without it; stderr says which picture is missing from it and why.
        reportUnusableAsset(path, "picture not shown", error);
        return false;
    }
    image_ = std::move(loaded);
    // Only bitmaps from files get their corner colour cut out; see imageChanged.
    loadedFromFile_ = true;
    imageChanged();
    return true;
}

bool SkinPicture::loadIfExists(const QString& path) {
    // A missing file returns false without any report; an existing but unreadable one is reported
    // by load.
    return QFileInfo::exists(path) && load(path);
}

void SkinPicture::release() {
    // A null image frees the pixels; imageChanged then makes shown_ null, and paintEvent draws
    // nothing.
    image_ = QImage();
    loadedFromFile_ = false;
    imageChanged();
}

void SkinPicture::setImage(const QImage& image) {
    // Images set here are never made transparent, because loadedFromFile_ is cleared.
    image_ = image.convertToFormat(QImage::Format_RGB32);
    loadedFromFile_ = false;
    imageChanged();
}

void SkinPicture::fillSurface(const QColor& colour, QPoint at) {
    // Gives an empty picture a black bitmap first, so the fill has pixels to work on.
    ensureImage();
    floodFillSurface(image_, at, colour);
    imageChanged();
}

void SkinPicture::fillBlackArea(const QColor& colour, QPoint at) {
    ensureImage();
    floodFillBlack(image_, at, colour);
    imageChanged();
}

void SkinPicture::drawLines(const QList<QLine>& lines, const QColor& colour, int penWidth) {
    ensureImage();
    QPainter painter(&image_);
    painter.setPen(QPen(colour, penWidth));
    painter.drawLines(lines);
    // Painting ends before imageChanged copies image_ into shown_, so the copy has the finished
    // lines.
    painter.end();
    imageChanged();
}

void SkinPicture::setStretch(bool stretch) {
    stretch_ = stretch;
    // Stretching changes only how shown_ is drawn, so a repaint is enough; transparency changes
    // shown_ itself and goes through imageChanged.
    update();
}

void SkinPicture::setTransparent(bool transparent) {
    transparent_ = transparent;
    imageChanged();
}

void SkinPicture::ensureImage() {
    if (!image_.isNull()) return;
    // A control of zero size still gets a 1 x 1 image rather than a null one.
    image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    image_.fill(Qt::black);
}

void SkinPicture::imageChanged() {
    // Without transparency shown_ is simply image_.
    shown_ = image_;
    if (transparent_ && loadedFromFile_ && !image_.isNull()) {
        // The bottom-left pixel sets the key. Alpha is masked off on both sides, so only RGB
        // decides, and matching pixels become 0 (fully transparent).
        const QRgb key = image_.pixel(0, image_.height() - 1);
        shown_ = image_.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shown_.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(shown_.scanLine(y));
            for (int x = 0; x < shown_.width(); ++x) {
                if ((row[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) row[x] = 0;
            }
        }
    }
    update();
}

void SkinPicture::paintEvent(QPaintEvent*) {
    if (shown_.isNull()) return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretched, the picture is smoothly scaled into the whole control; otherwise it is drawn
        // at its own size from the top-left corner and clipped by the control.
        painter.drawImage(rect(), shown_);
    } else {
        painter.drawImage(0, 0, shown_);
    }
}

} // namespace kv
