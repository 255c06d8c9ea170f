// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A picture control of the skinned screens: shows a bitmap from the asset folder at its
// top-left corner (or stretched over the control), optionally with the bitmap's corner colour
// left transparent, and recolours areas of it by flood fill.

#include <QImage>
#include <QLine>
#include <QList>
#include <QWidget>

namespace kv {

class SkinPicture : public QWidget {
    Q_OBJECT
public:
    explicit SkinPicture(QWidget* parent = nullptr);

    // Loads a BMP or JPEG file. On failure the picture keeps what it showed, the failure goes
    // to stderr and false is returned.
    bool load(const QString& path);
    // Loads `path` only when the file exists; the usual way screens load their skins.
    bool loadIfExists(const QString& path);
    // Shows a picture that loadPictureFile() read from `path` elsewhere (another thread); a
    // null one with its error is reported as load() reports it.
    bool setLoaded(const QString& path, QImage loaded, const QString& error);
    // Empties the picture and releases its memory.
    void release();
    // Replaces the picture by an image (used for drawn pictures such as colour swatches).
    void setImage(const QImage& image);

    bool hasImage() const { return !image_.isNull(); }

    // The live flag of a picture that is itself a button (the options' colour swatches).
    int tag = 0;
    const QImage& image() const { return image_; }

    // Surface fill and black-area fill (see flood_fill.h) at a point in the picture's own
    // pixels. An empty picture first receives a black bitmap of the control's size, so that
    // the whole control takes the colour.
    void fillSurface(const QColor& colour, QPoint at);
    void fillBlackArea(const QColor& colour, QPoint at);
    // Draws straight lines over the picture (a used lifeline's cross), in its own pixels.
    void drawLines(const QList<QLine>& lines, const QColor& colour, int penWidth);

    // Stretch the picture over the whole control instead of drawing it at its own size.
    void setStretch(bool stretch);
    // Leave the pixels of a loaded bitmap that have its bottom-left corner's colour undrawn,
    // so the rounded corners of button skins show the background.
    void setTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ensureImage();
    void imageChanged();

    QImage image_;
    QImage shown_; // image_ as drawn: with the transparent colour cut out
    bool loadedFromFile_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
};

} // namespace kv
