// SPDX-License-Identifier: GPL-3.0-or-later
// Proportional rescaling of a screen by m/d.
#include "ui/rescale.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace kv {
namespace {

// Each case is value * m / d with exact halves rounded away from zero: 5 * 3 / 2 = 7.5 gives 8,
// -7.5 gives -8, and 13 * 83 / 100 = 10.79 gives 11.
TEST(Rescale, ValuesRoundToTheNearestHalvesAwayFromZero) {
    struct Case {
        int value, m, d, expected;
    };
    const Case cases[] = {
        {580, 120, 100, 696},    {5, 3, 2, 8},         {-5, 3, 2, -8},    {7, 1, 2, 4},
        {696, 8333, 10000, 580}, {800, 100, 100, 800}, {13, 83, 100, 11}, {0, 7, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaleValue(c.value, c.m, c.d), c.expected) << c.value << "*" << c.m << "/" << c.d;
    }
}

TEST(Rescale, UndoingAScaleRoundsHalvesToEven) {
    EXPECT_EQ(undoScaleNumerator(100), 10000);
    EXPECT_EQ(undoScaleNumerator(120), 8333);
    EXPECT_EQ(undoScaleNumerator(80), 12500);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(580.0 / 696 * 120), 100);
}

TEST(Rescale, ScalesEveryControlAndFontButKeepsTheScreensPosition) {
    QWidget screen;
    screen.setGeometry(40, 30, 800, 600);
    auto* panel = new QWidget(&screen);
    panel->setGeometry(0, 0, 800, 600);
    auto* label = new QLabel("Сейчас в базе", panel);
    label->setGeometry(4, 580, 100, 13);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);

    rescaleScreen(screen, 120, 100);
    EXPECT_EQ(screen.pos(), QPoint(40, 30));
    EXPECT_EQ(screen.size(), QSize(960, 720));
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 960, 720));
    // At 120/100 the label's 4, 580, 100, 13 become 4.8, 696, 120, 15.6, rounded to 5, 696, 120,
    // 16, and the 11-pixel font becomes 13.2, so 13.
    EXPECT_EQ(label->geometry(), QRect(5, 696, 120, 16));
    EXPECT_EQ(label->font().pixelSize(), 13);

    // Undoing with 8333/10000 maps 5 to 4.17, 120 to 99.996 and 16 to 13.33, so rounding restores
    // the original geometry and font.
    rescaleScreen(screen, undoScaleNumerator(120), 10000);
    EXPECT_EQ(label->geometry(), QRect(4, 580, 100, 13));
    EXPECT_EQ(label->font().pixelSize(), 11);
}

} // namespace
} // namespace kv
