// SPDX-License-Identifier: GPL-3.0-or-later
// The about screen: its colours and credits, the way back to the menu and the way into the
// rules walkthrough.
#include "../app/shell_fixture.h"

#include "about/about_screen.h"
#include "game/game_screen.h"
#include "ui/colour_value.h"
#include "ui/fonts.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

namespace kv::test {
namespace {

// What the player does, named for the failure message.
struct PlayerAction {
    const char* name;
    std::function<void()> act;
};

// Starts at the menu with the three click sounds, gives the settings distinct colours, opens About
// with F1 and then clears the clicks, so each test sees only its own sounds.
class AboutScreenTest : public ShellTest {
protected:
    void SetUp() override {
        writeBase("a.vbf");
        writePictureArchive();
        writeSoundArchive({"in.wav", "out.wav", "klick.wav"});
        startToMenu();
        // Three different colours let each check tell TextAll, TextActivate and Button apart.
        app.settings.TextAll = 0x00FF00;
        app.settings.TextActivate = 0x0000FF;
        app.settings.Button = 0xFF0000;
        QTest::keyClick(&menu(), Qt::Key_F1);
        ASSERT_EQ(current(), &about());
        // The F1 click is still counted as sounding; finishing it lets the next click play, since
        // playClick does not restart a click that is still sounding.
        clicksEnd();
        backend.played.clear();
    }

    AboutScreen& about() { return shell->about(); }
    ScreenFrame* current() { return shell->host().current(); }
    // Each click channel plays once and is done, as a short click would be.
    void clicksEnd() {
        // Only the in and out clicks are finished; the Move channel is left as it is.
        for (Channel channel : {Channel::ClickIn, Channel::ClickOut})
            backend.finish(channel);
    }
};

TEST_F(AboutScreenTest, ShowsItsTitlesAndButtonsInTheSettingsColours) {
    // Title and maker in TextAll, captions in TextActivate over Button; the credit lines keep
    // their white.
    EXPECT_EQ(textColour(about().Label5), colourFromValue(0x00FF00));
    EXPECT_EQ(textColour(about().Label2), colourFromValue(0x00FF00));
    for (QLabel* credit : {about().Label1, about().Label3})
        EXPECT_EQ(textColour(credit), Qt::white);
    for (SkinButton* button : {about().l_ab1, about().l_ab2}) {
        EXPECT_EQ(textColour(button), colourFromValue(0x0000FF));
        // Samples one point of the button's picture, which should be tinted in the Button colour.
        EXPECT_EQ(button->picture()->image().pixelColor(100, 25), colourFromValue(0xFF0000));
        // Both buttons start with Tag 1; after leaving to the menu l_ab2 is expected at 0, and
        // after the walkthrough at 1 again.
        EXPECT_EQ(button->tag(), 1);
    }
    EXPECT_TRUE(about().paintEnabled);
    EXPECT_FALSE(about().canClose);
}

TEST_F(AboutScreenTest, OkEnterAndEscapeLeadBackToTheMenuEvenOverTheRulesButton) {
    const PlayerAction cases[] = {
        {"OK", [this] { QTest::mouseClick(about().l_ab1, Qt::LeftButton); }},
        {"Enter", [this] { QTest::keyClick(&about(), Qt::Key_Return); }},
        {"keypad Enter", [this] { QTest::keyClick(&about(), Qt::Key_Enter); }},
        {"Escape", [this] { QTest::keyClick(&about(), Qt::Key_Escape); }},
        {"Enter with the pointer over «Правила»",
         [this] {
             // The pointer enters the rules button before Return is pressed, yet Return must still
             // act as OK.
             QEnterEvent entered(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
             QCoreApplication::sendEvent(about().l_ab2, &entered);
             QTest::keyClick(&about(), Qt::Key_Return);
         }},
    };
    for (const PlayerAction& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(current(), &menu());
        // Whatever the way out, exactly one click sounds, the out click.
        EXPECT_EQ(backend.played.filter("Click"), QStringList({"ClickOut out.wav"}));
        EXPECT_FALSE(about().paintEnabled);
        EXPECT_EQ(about().l_ab2->tag(), 0);
        // Leaving the screen releases the button images.
        EXPECT_FALSE(about().l_ab1->picture()->hasImage()) << "released on the way out";
        // The clicks are ended and About is opened again, so the next case starts as SetUp left
        // things.
        clicksEnd();
        backend.played.clear();
        QTest::keyClick(&menu(), Qt::Key_F1);
        ASSERT_EQ(current(), &about());
        clicksEnd();
        backend.played.clear();
    }
}

TEST_F(AboutScreenTest, RulesAndF1StartTheWalkthroughWithTheInClick) {
    const PlayerAction cases[] = {
        {"«Правила»", [this] { QTest::mouseClick(about().l_ab2, Qt::LeftButton); }},
        {"F1", [this] { QTest::keyClick(&about(), Qt::Key_F1); }},
    };
    GameScreen& game = shell->game();
    for (const PlayerAction& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(current(), &game);
        // The in click is the only sound on the way into the walkthrough.
        EXPECT_EQ(backend.played, QStringList({"ClickIn in.wav"}));
        EXPECT_FALSE(about().paintEnabled);
        EXPECT_FALSE(about().panel()->isVisibleTo(&about()));
        EXPECT_TRUE(game.demo.isActive()) << "the script is on its way";
        EXPECT_FALSE(game.user->isVisibleTo(&game)) << "prepared for the walkthrough, not a game";
        // A single tick of the demo timer is expected to bring the walkthrough back to About.
        game.demoTimer();
        ASSERT_EQ(current(), &about()) << "the walkthrough returns here";
        EXPECT_EQ(about().l_ab2->tag(), 1);
        // Clears the sounds so the next case starts from a quiet About screen.
        clicksEnd();
        backend.played.clear();
    }
}

TEST_F(AboutScreenTest, TheCreditsAreTrueAndFitTheirLines) {
    // The team and this game's year; no address that nobody reads: the contact line names a
    // section of the README that exists.
    EXPECT_EQ(about().Label2->text(), "Velor Company");
    EXPECT_TRUE(about().Label1->text().contains("2026"));
    EXPECT_FALSE(about().Label3->text().contains('@'));
    const QRegularExpressionMatch quoted =
        QRegularExpression("README, раздел «([^»]+)»").match(about().Label3->text());
    ASSERT_TRUE(quoted.hasMatch()) << about().Label3->text().toStdString();
    // The README is found relative to the test data folder.
    QFile readme(QStringLiteral(KV_TEST_DATA "/../../README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    // The quoted section name has to appear as a level-two heading.
    const QString heading = "## " + quoted.captured(1);
    EXPECT_TRUE(QString::fromUtf8(readme.readAll()).contains(heading));

    // Each line wraps within its width into as many lines as its height holds.
    installFontSubstitutes();
    for (QLabel* line : {about().Label1, about().Label2, about().Label3}) {
        const QFontMetrics metrics(line->font());
        const QRect needed =
            metrics.boundingRect(line->rect(), line->alignment() | Qt::TextWordWrap, line->text());
        EXPECT_LE(needed.width(), line->width()) << line->objectName().toStdString();
        // Whole line counts are compared, both rounded down by integer division: with a line
        // spacing of 16 px, 50 px of text needs 3 lines and a 48 px label holds 3, so it passes.
        EXPECT_LE(needed.height() / metrics.lineSpacing(), line->height() / metrics.lineSpacing())
            << line->objectName().toStdString();
    }
}

} // namespace
} // namespace kv::test
