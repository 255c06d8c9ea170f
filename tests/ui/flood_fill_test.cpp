// SPDX-License-Identifier: GPL-3.0-or-later
// The flood fills that tint button skins.
#include "ui/flood_fill.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kv {
namespace {

// A 7 x 5 picture drawn from characters: '.' black, 'w' white, 'r' red.
QImage picture(std::initializer_list<const char*> rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(std::strlen(*rows.begin()));
    QImage image(width, height, QImage::Format_RGB32);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width; ++x) {
            image.setPixelColor(x, y,
                                row[x] == '.'   ? Qt::black
                                : row[x] == 'w' ? Qt::white
                                                : Qt::red);
        }
        ++y;
    }
    return image;
}

std::string render(const QImage& image) {
    std::string out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            out += c == Qt::black   ? '.'
                   : c == Qt::white ? 'w'
                   : c == Qt::red   ? 'r'
                   : c == Qt::blue  ? 'b'
                                    : '?';
        }
        out += '\n';
    }
    return out;
}

const std::initializer_list<const char*> kButton = {
    "wwwwwww", "w..w..w", "w..w..w", "w.r.r.w", "wwwwwww",
};

TEST(FloodFill, SurfaceFillPaintsOnlyTheFourConnectedAreaOfTheSeedColour) {
    // The left body is cut from the right one by a white bar; the diagonal touch of the two
    // black areas at the bottom does not join them (only edge neighbours count).
    QImage image = picture(kButton);
    floodFillSurface(image, {1, 1}, Qt::blue);
    EXPECT_EQ(render(image), "wwwwwww\n"
                             "wbbw..w\n"
                             "wbbw..w\n"
                             "wbr.r.w\n"
                             "wwwwwww\n");
}

TEST(FloodFill, SurfaceFillRecoloursTheSameBodyAgainAndAgain) {
    QImage image = picture(kButton);
    floodFillSurface(image, {1, 1}, Qt::blue);
    floodFillSurface(image, {1, 1}, Qt::red);
    // Now red, the body joins the red dot below it; the next fill takes both.
    floodFillSurface(image, {1, 1}, Qt::blue);
    EXPECT_EQ(render(image), "wwwwwww\n"
                             "wbbw..w\n"
                             "wbbw..w\n"
                             "wbb.r.w\n"
                             "wwwwwww\n");
}

TEST(FloodFill, BlackAreaFillActsOnlyOnBlack) {
    QImage image = picture(kButton);
    floodFillBlack(image, {0, 0}, Qt::blue); // white seed: nothing
    EXPECT_EQ(render(image), render(picture(kButton)));
    floodFillBlack(image, {4, 1}, Qt::blue);
    floodFillBlack(image, {4, 1}, Qt::red); // already recoloured: no longer black
    EXPECT_EQ(render(image), "wwwwwww\n"
                             "w..wbbw\n"
                             "w..wbbw\n"
                             "w.r.rbw\n"
                             "wwwwwww\n");
}

TEST(FloodFill, SeedsOutsideThePictureAndSameColourFillsChangeNothing) {
    for (QPoint seed : {QPoint(-1, 0), QPoint(7, 0), QPoint(0, 5), QPoint(3, -20)}) {
        QImage image = picture(kButton);
        floodFillSurface(image, seed, Qt::blue);
        floodFillBlack(image, seed, Qt::blue);
        EXPECT_EQ(render(image), render(picture(kButton))) << seed.x() << "," << seed.y();
    }
    QImage image = picture(kButton);
    floodFillSurface(image, {0, 0}, Qt::white);
    EXPECT_EQ(render(image), render(picture(kButton)));
}

TEST(FloodFill, FillsALargeAreaWithoutRecursionDepthTrouble) {
    QImage image(2000, 2000, QImage::Format_RGB32);
    image.fill(Qt::black);
    floodFillBlack(image, {1000, 1000}, Qt::blue);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(1999, 1999), QColor(Qt::blue));
}

} // namespace
} // namespace kv
