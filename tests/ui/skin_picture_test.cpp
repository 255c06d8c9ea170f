// SPDX-License-Identifier: GPL-3.0-or-later
// The picture control: loaded bitmaps with their corner colour left out, blank pictures that
// take a fill as a whole, and release.
#include "ui/skin_picture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv {
namespace {

// A 20 x 10 bitmap: a grey outside (the bottom-left corner names the colour left out), a
// black body inside.
QString writeSkin(const QTemporaryDir& dir) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::gray);
    for (int y = 2; y < 8; ++y) {
        for (int x = 2; x < 18; ++x)
            image.setPixelColor(x, y, Qt::black);
    }
    const QString path = dir.filePath("skin.bmp");
    image.save(path, "BMP");
    return path;
}

QImage shownOver(QColor background, SkinPicture& picture) {
    QWidget parent;
    parent.resize(40, 20);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, background);
    parent.setPalette(p);
    parent.setAutoFillBackground(true);
    picture.setParent(&parent);
    picture.setGeometry(0, 0, 20, 10);
    const QImage shown = parent.grab().toImage();
    picture.setParent(nullptr);
    return shown;
}

TEST(SkinPicture, ATransparentBitmapLeavesItsCornerColourUndrawn) {
    QTemporaryDir dir;
    SkinPicture picture;
    picture.setTransparent(true);
    ASSERT_TRUE(picture.load(writeSkin(dir)));
    picture.fillSurface(Qt::red, {10, 5});
    const QImage shown = shownOver(Qt::blue, picture);
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(10, 5), QColor(Qt::red));
    EXPECT_EQ(picture.image().pixelColor(0, 0), QColor(Qt::gray)); // the image keeps it
}

TEST(SkinPicture, ABlankPictureTakesAFillAsAWholeAndIsDrawnOpaque) {
    SkinPicture picture;
    picture.setTransparent(true);
    picture.resize(20, 10);
    picture.fillBlackArea(Qt::green, {3, 3});
    const QImage shown = shownOver(Qt::blue, picture);
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(19, 9), QColor(Qt::green));
}

TEST(SkinPicture, AFailedLoadKeepsThePictureAndReleaseEmptiesIt) {
    QTemporaryDir dir;
    SkinPicture picture;
    ASSERT_TRUE(picture.load(writeSkin(dir)));
    EXPECT_FALSE(picture.load(dir.filePath("missing.bmp")));
    EXPECT_FALSE(picture.loadIfExists(dir.filePath("missing.bmp")));
    EXPECT_TRUE(picture.hasImage());
    picture.release();
    EXPECT_FALSE(picture.hasImage());
}

} // namespace
} // namespace kv
