// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_line.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace kv {
namespace {

// A text that fits keeps the font's size; a wider one gets the largest size that fits.
TEST(FittedLine, ShrinksOnlyWhatIsTooWide) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(21);
    const QString advice = QStringLiteral(
        "Не удалось сохранить данные игрока. Проверьте, что папка игроков доступна для записи.");
    const int wide = QFontMetrics(font).horizontalAdvance(advice);
    EXPECT_EQ(fittingPixelSize(font, advice, wide), 21);
    EXPECT_EQ(fittingPixelSize(font, advice, wide + 100), 21);

    const int size = fittingPixelSize(font, advice, wide * 3 / 4);
    ASSERT_LT(size, 21);
    QFont fitted = font;
    fitted.setPixelSize(size);
    EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(advice), wide * 3 / 4);
    fitted.setPixelSize(size + 1);
    EXPECT_GT(QFontMetrics(fitted).horizontalAdvance(advice), wide * 3 / 4);
    EXPECT_EQ(fittingPixelSize(font, advice, 0), 1) << "never below one pixel";
}

} // namespace
} // namespace kv
