// The screens tint buttons and icons by flood-filling from fixed points; these tests hold the
// generated pictures to what that needs.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

namespace {

const QString pictureDir = qEnvironmentVariable("KV_PICTURES", KV_PICTURE_DIR);

// Four-connected fill of the area of exactly the colour under the seed; returns the pixels
// changed. Four-connected is the stricter reading: such an area is also reached by an
// eight-connected fill.
int floodFill(QImage& image, QPoint seed, QRgb colour) {
    const QRgb target = image.pixel(seed);
    if (target == colour) return 0;
    int changed = 0;
    std::vector<QPoint> todo{seed};
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (!image.rect().contains(p) || image.pixel(p) != target) continue;
        image.setPixel(p, colour);
        ++changed;
        todo.insert(todo.end(),
                    {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    return changed;
}

int countColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

QImage load(const char* name) {
    QImage image(pictureDir + "/" + name);
    return image.convertToFormat(QImage::Format_RGB32);
}

struct Skin {
    const char* file;
    QSize size;
    std::vector<QPoint> points;
};

const QRgb tint = qRgb(12, 200, 80);

TEST(Skin, ButtonBodyIsOneFlatAreaUnderEveryFillPoint) {
    // The surface fill takes the colour under the point; all points of a button must reach
    // the same area, and no island of the body colour may stay behind untinted.
    const Skin buttons[] = {
        {"but1.bmp", {337, 50}, {{100, 25}, {50, 25}}},
        {"but2.bmp", {200, 50}, {{100, 25}, {50, 20}}},
        {"but3.bmp", {100, 40}, {{50, 20}}},
        {"but4.bmp", {300, 40}, {{50, 20}}},
        {"buto.bmp", {360, 40}, {{100, 25}, {200, 25}}},
        {"butq.bmp", {720, 65}, {{100, 25}}},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.file);
        QImage image = load(button.file);
        ASSERT_EQ(image.size(), button.size);
        const QRgb body = image.pixel(button.points[0]);
        const int bodyPixels = countColour(image, body);
        EXPECT_EQ(floodFill(image, button.points[0], tint), bodyPixels);
        EXPECT_GT(bodyPixels, image.width() * image.height() / 2);
        for (const auto& point : button.points)
            EXPECT_EQ(image.pixel(point), tint) << point.x();
        EXPECT_NE(image.pixel(0, image.height() - 1), body) << "corner must not be body";
    }
}

TEST(Skin, EveryBlackAreaOfAnIconLiesUnderAFillPoint) {
    // The black-area fill tints only black; a point off black would do nothing and a black
    // area without a point would stay black under every tint.
    const Skin icons[] = {
        {"p_1.bmp", {60, 35}, {{30, 10}, {21, 16}, {47, 16}}},
        {"p_2.bmp",
         {60, 35},
         {{7, 12},
          {16, 8},
          {15, 20},
          {30, 11},
          {30, 24},
          {44, 8},
          {44, 20},
          {52, 13},
          {30, 5},
          {18, 30},
          {41, 29}}},
        {"p_3.bmp", {60, 35}, {{20, 10}, {50, 20}, {40, 10}, {37, 20}, {30, 26}}},
        {"p_back.bmp", {60, 35}, {{10, 20}}},
        {"p_take.bmp", {60, 35}, {{10, 20}}},
        {"p_start.bmp", {60, 35}, {{10, 10}, {10, 15}, {28, 28}, {50, 20}}},
    };
    const QRgb black = qRgb(0, 0, 0);
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.file);
        QImage image = load(icon.file);
        ASSERT_EQ(image.size(), icon.size);
        for (const auto& point : icon.points)
            EXPECT_EQ(image.pixel(point), black) << point.x() << "," << point.y();
        for (const auto& point : icon.points)
            floodFill(image, point, tint);
        EXPECT_EQ(countColour(image, black), 0);
        EXPECT_NE(image.pixel(0, 34), tint) << "corner must not be body";
    }
}

TEST(Skin, StartIconIsOneAreaFromEachOfItsPoints) {
    // The reset tints the start icon from (10, 10) alone and a new game from (10, 15) alone;
    // either must colour the whole body.
    for (const QPoint seed : {QPoint(10, 10), QPoint(10, 15)}) {
        QImage image = load("p_start.bmp");
        floodFill(image, seed, tint);
        EXPECT_EQ(countColour(image, qRgb(0, 0, 0)), 0) << seed.y();
    }
}

} // namespace
