// SPDX-License-Identifier: GPL-3.0-or-later
// The screens' layouts: a sample of every screen's controls at their design rectangles, the
// texts and hints they carry, and the whole layout scaled with the Scale setting.
#include "shell_fixture.h"

#include "about/about_screen.h"
#include "game/game_screen.h"
#include "options/options_screen.h"
#include "records/rating_screen.h"
#include "shop/shop_screen.h"

#include <QLabel>
#include <QLineEdit>

#include <map>

namespace kv::test {
namespace {

// Each test writes its own base and settings before starting; screen() and control() find widgets
// by the names the screens give them, so the tables below stay plain strings.
class LayoutTest : public ShellTest {
protected:
    // Settings go to option.ini in the program folder before the shell starts, so they are read at
    // start-up; an empty argument keeps the defaults. No picture archive is written here.
    void start(const QByteArray& settings = {}) {
        writeBase("a.vbf");
        if (!settings.isEmpty()) writeFile("option.ini", settings);
        ASSERT_TRUE(ShellTest::start());
    }

    ScreenFrame* screen(const std::string& name) {
        // at() throws std::out_of_range for a name not in the map, so a misspelt screen name fails
        // the test instead of returning a wrong screen.
        const std::map<std::string, ScreenId> ids = {
            {"menu", ScreenId::Menu},       {"about", ScreenId::About},
            {"options", ScreenId::Options}, {"rating", ScreenId::Rating},
            {"game", ScreenId::Game},       {"shop", ScreenId::Shop}};
        return &shell->screen(ids.at(name));
    }

    QWidget* control(const std::string& screenName, const char* name) {
        // findChild searches the panel's whole subtree by objectName and yields nullptr when
        // nothing matches; the placement test checks for that before touching the widget.
        return screen(screenName)->panel()->findChild<QWidget*>(QString::fromLatin1(name));
    }
};

// One expected geometry: the screen's name as screen() knows it, the control's objectName, and its
// rectangle in the 800 x 600 design.
struct Placed {
    const char* screen;
    const char* control;
    QRect rect;
};

const Placed kPlaced[] = {
    {"menu", "p_mb1", {227, 172, 337, 50}},     {"menu", "l_mb5", {245, 387, 305, 38}},
    {"menu", "Label2", {188, 8, 420, 36}},      {"menu", "fon", {0, 0, 800, 600}},
    {"about", "p_ab2", {300, 344, 200, 50}},    {"about", "l_ab1", {320, 429, 161, 32}},
    {"about", "Label1", {224, 176, 373, 54}},   {"options", "p_op8", {188, 100, 300, 40}},
    {"options", "p_ob82", {644, 100, 100, 40}}, {"options", "e_mash", {540, 156, 69, 17}},
    {"options", "p_ob6", {524, 408, 100, 40}},  {"options", "p_obcancel", {416, 536, 200, 50}},
    {"rating", "r_summ", {407, 88, 242, 433}},  {"rating", "p_rb2", {408, 540, 200, 50}},
    {"game", "p_gq", {38, 418, 720, 65}},       {"game", "l_go4", {456, 544, 296, 33}},
    {"game", "Label6", {424, 500, 0, 0}},       {"game", "q115", {610, 82, 58, 20}},
    {"game", "q21", {668, 362, 75, 20}},        {"game", "o4_zal", {166, 207, 15, 150}},
    {"game", "user", {32, 92, 181, 27}},        {"game", "Shape8", {758, 447, 42, 7}},
    {"shop", "t12", {56, 496, 396, 36}},        {"shop", "c1", {454, 100, 103, 36}},
    {"shop", "p_sb3", {578, 476, 200, 50}},     {"shop", "Label4", {3, 548, 794, 36}},
};

TEST_F(LayoutTest, ControlsStandAtTheirDesignRectangles) {
    // A width of 0 stands for a label sized to its text: only its position is fixed.
    start();
    // Every row is checked even after a failure, and the screen and control names go with the
    // message so the row can be found.
    for (const Placed& p : kPlaced) {
        QWidget* widget = control(p.screen, p.control);
        ASSERT_NE(widget, nullptr) << p.screen << " " << p.control;
        const QRect actual = widget->geometry();
        // For a zero width both sides become a null-sized rectangle at their top-left, so Label6
        // {424, 500, 0, 0} only checks that the label starts at (424, 500).
        EXPECT_EQ(p.rect.width() == 0 ? QRect(actual.topLeft(), QSize()) : actual,
                  p.rect.width() == 0 ? QRect(p.rect.topLeft(), QSize()) : p.rect)
            << p.screen << " " << p.control;
    }
}

// The strings are compared exactly, so any change to a screen's texts or hints must be made here
// as well.
TEST_F(LayoutTest, TextsAndHintsAreTheScreensOwn) {
    start();
    const GameScreen& game = shell->game();
    const ShopScreen& shop = shell->shop();
    EXPECT_EQ(menu().l_mb2->toolTip(),
              "Посмотреть таблицу рейтинггов игроков или купить что-нибудь");
    EXPECT_EQ(shell->options().Label9->text(), "Цвет обычного тескта:");
    EXPECT_EQ(shell->options().l_ob92->toolTip(), "Выбор полноэкранного или оконного режимов.");
    EXPECT_EQ(shell->rating().r_rei->toolTip(), "Рейтинг в игре");
    EXPECT_EQ(game.l_gp3->toolTip(),
              "Подсказка звонок другу (можете позвонить другу и спросить ответ на вопрос)");
    EXPECT_EQ(game.password->toolTip(), "Здесь нужно ввести пароль");
    EXPECT_EQ(shop.l_sb1->toolTip(), "Принять введенные данные о игроке: имя и пароль");
    // rowNumbers is indexed from zero while the shown numbers start at 1: index 11 reads "12".
    EXPECT_EQ(shop.rowNumbers[11]->text(), "12");
    EXPECT_EQ(menu().Label1->font().family(), "MS Sans Serif");
    EXPECT_EQ(menu().l_mb1->font().family(), "Times New Roman");
    EXPECT_EQ(menu().l_mb1->font().pixelSize(), 27);
}

TEST_F(LayoutTest, LadderNumbersStandAsDrawn) {
    // One-digit levels stand behind two blanks, two-digit levels as they are.
    start();
    const GameScreen& game = shell->game();
    // q1 is indexed by level; levels 1 to 9 get two leading blanks, so they line up under the
    // two-digit ones.
    const std::pair<int, const char*> rows[] = {{1, "  1"}, {9, "  9"}, {10, "10"}, {15, "15"}};
    for (const auto& [level, text] : rows)
        EXPECT_EQ(game.q1[level]->text(), text) << level;
}

// The bounding box of what `label` paints for `text` beyond its empty look.
QRect inkOf(QLabel* label, const QString& text) {
    // The empty label is grabbed first so that its background, borders and frame cancel out and
    // only the pixels the text changes remain.
    label->clear();
    const QImage blank = label->grab().toImage();
    label->setText(text);
    const QImage spoken = label->grab().toImage();
    QRect ink;
    for (int y = 0; y < spoken.height(); ++y) {
        for (int x = 0; x < spoken.width(); ++x) {
            // Uniting one-pixel rectangles grows the box; if no pixel differs it stays a null
            // rectangle, which the caller checks with isEmpty.
            if (spoken.pixel(x, y) != blank.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST_F(LayoutTest, TheHostSpeaksCentredAtTheBottomOfHisLabelAndWraps) {
    start();
    QLabel* talk = shell->game().talk;
    const QRect phrase = inkOf(talk, QStringLiteral("Принято!"));
    ASSERT_FALSE(phrase.isEmpty());
    // Blank rows above and below the ink: in a 40-pixel label with ink from row 25 to 34, above is
    // 25 and below is 5, so the text sits low.
    const int above = phrase.top(), below = talk->height() - 1 - phrase.bottom();
    EXPECT_LT(below, above) << "the text sits at the bottom";
    // Centred means equal free columns left and right, within two pixels for rounding of the
    // glyphs.
    EXPECT_NEAR(phrase.left(), talk->width() - 1 - phrase.right(), 2) << "centred";
    const QRect speech =
        inkOf(talk, QStringLiteral("Вы будете отвечать или берёте деньги? Думайте, "
                                   "у вас ещё есть время!"));
    EXPECT_LE(speech.width(), talk->width());
    // A box more than one and a half times a single line's height holds at least two lines, while
    // its width stays inside the label.
    EXPECT_GT(speech.height(), 3 * phrase.height() / 2) << "a long phrase wraps";
}

TEST_F(LayoutTest, EveryScreenIsScaledByTheScaleSetting) {
    // With the automatic correction off, Scale 80 shrinks every screen's controls and fonts;
    // the window stays 800 x 600.
    start("[Game]\r\nScale=80\r\nAutoScale=0\r\n");
    // Each coordinate is scaled by 0.8 and rounded: 578, 476, 200, 50 give 462.4, 380.8, 160, 40,
    // that is 462, 381, 160, 40.
    EXPECT_EQ(control("shop", "p_sb3")->geometry(), QRect(462, 381, 160, 40));
    EXPECT_EQ(control("game", "q115")->geometry(), QRect(488, 66, 46, 16));
    EXPECT_EQ(shell->about().l_ab1->font().pixelSize(), 22);
    EXPECT_EQ(menu().Label3->y(), 464);
    // Only the controls and fonts shrink; the host window and a screen keep the design size.
    EXPECT_EQ(shell->host().size(), QSize(800, 600));
    EXPECT_EQ(shell->rating().size(), QSize(800, 600));
}

} // namespace
} // namespace kv::test
