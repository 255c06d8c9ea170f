// SPDX-License-Identifier: GPL-3.0-or-later
// Moving between the screens, the skinned buttons' looks, the frame's rules, and the exit.
#include "shell_fixture.h"

#include "about/about_screen.h"
#include "game/game_screen.h"
#include "options/options_screen.h"
#include "records/rating_screen.h"
#include "shop/catalogue.h"
#include "shop/shop_screen.h"
#include "ui/colour_value.h"

#include <QCloseEvent>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace kv::test {
namespace {

constexpr std::int64_t kRed = 0x0000FF;
constexpr std::int64_t kGreen = 0x00FF00;
constexpr std::int64_t kBlue = 0xFF0000;

void press(QWidget* target, Qt::Key key) {
    QTest::keyClick(target, key);
}

QColor bodyColour(SkinButton* button, QPoint at = {100, 25}) {
    return button->picture()->image().pixelColor(at);
}

void enter(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

class NavigationTest : public ShellTest {
protected:
    void SetUp() override {
        writeBase("a.vbf");
        writePictureArchive();
        writeSoundArchive({"in.wav", "out.wav", "klick.wav", "exit.wav"});
        startToMenu();
    }

    ScreenFrame* current() { return shell->host().current(); }
};

TEST_F(NavigationTest, EveryScreenIsReachedFromTheMenuAndLeadsBack) {
    // Leaving runs: the "in" click, the menu's hide operation, the target's show operation;
    // the way back the "out" click, the target's hide and the menu's show.
    struct Case {
        Qt::Key key;
        ScreenFrame* target;
    };
    const Case cases[] = {
        {Qt::Key_Return, &shell->screen(ScreenId::Game)},
        {Qt::Key_R, &shell->screen(ScreenId::Rating)},
        {Qt::Key_P, &shell->screen(ScreenId::Options)},
        {Qt::Key_F1, &shell->screen(ScreenId::About)},
    };
    for (const Case& c : cases) {
        backend.played.clear();
        press(current(), c.key);
        ASSERT_EQ(current(), c.target) << c.key;
        EXPECT_TRUE(c.target->panel()->isVisibleTo(c.target));
        EXPECT_TRUE(c.target->paintEnabled);
        EXPECT_FALSE(c.target->canClose);
        EXPECT_FALSE(menu().paintEnabled);
        EXPECT_TRUE(menu().canClose);
        EXPECT_EQ(menu().l_mb1->tag(), 0);
        EXPECT_FALSE(menu().panel()->isVisibleTo(&menu()));

        press(current(), Qt::Key_Escape);
        ASSERT_EQ(current(), &menu()) << c.key;
        EXPECT_FALSE(c.target->paintEnabled);
        EXPECT_EQ(menu().l_mb1->tag(), 1);
        EXPECT_EQ(backend.played, QStringList({"ClickIn in.wav", "ClickOut out.wav"}));
        backend.finish(Channel::ClickIn);
        backend.finish(Channel::ClickOut);
    }
}

TEST_F(NavigationTest, TheShopIsReachedThroughTheRatingAndLeadsBackThere) {
    RatingScreen& rating = shell->rating();
    menu().l_mb2->click();
    rating.l_rb2->click(); // no catalogue yet
    EXPECT_EQ(dialogs.messages,
              QStringList({"Вы не можете зайти сюда: файлы магазина отсутствуют!"}));
    EXPECT_EQ(current(), &rating);

    writeFile("shop/PresentInfo.vbf", QByteArray::fromStdString(writeCatalogue({})));
    rating.l_rb2->click();
    ShopScreen& shop = shell->shop();
    ASSERT_EQ(current(), &shop);
    EXPECT_EQ(shop.l_sb1->tag(), 1);
    EXPECT_EQ(shop.l_sb2->tag(), 0);
    EXPECT_EQ(shop.Label4->text(),
              "Выберете имя игрока и введите пароль, после нажмите кнопку \"Принять\".");
    shop.password->setText("secret");
    press(&shop, Qt::Key_Escape);
    EXPECT_EQ(current(), &rating);
    EXPECT_TRUE(shop.password->text().isEmpty());
    EXPECT_EQ(rating.Label7->text(), "1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12");
}

TEST_F(NavigationTest, AnUnreadableCatalogueCountsAsMissing) {
    // A catalogue that leads to itself cannot be read: the shop stays closed, nothing throws.
    ASSERT_TRUE(QDir().mkpath(programPath("Shop")));
    ASSERT_TRUE(QFile::link("presentinfo.vbf", programPath("Shop/presentinfo.vbf")));
    menu().l_mb2->click();
    shell->rating().l_rb2->click();
    EXPECT_EQ(dialogs.messages,
              QStringList({"Вы не можете зайти сюда: файлы магазина отсутствуют!"}));
    EXPECT_EQ(current(), &shell->rating());
}

TEST_F(NavigationTest, NoLabelReadsItsTextAsMarkup) {
    // Names, questions and answers come from players and files; every label of every screen
    // shows its text as it is.
    const QList<QLabel*> labels = shell->host().findChildren<QLabel*>();
    ASSERT_GT(labels.size(), 100);
    for (QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST_F(NavigationTest, ButtonsTakeTheirLooksFromTheSettings) {
    // Idle: TextActivate over Button; pointer over it: TextEnter over ButtonEnter and the
    // "move" click; pressed: TextEnter over ButtonActivate. Read back from the pictures.
    app.settings.Button = kRed;
    app.settings.ButtonEnter = kGreen;
    app.settings.ButtonActivate = kBlue;
    app.settings.TextEnter = kGreen;
    app.settings.TextActivate = kRed;
    press(current(), Qt::Key_F1);
    AboutScreen& about = shell->about();
    SkinButton* ok = about.l_ab1;
    EXPECT_EQ(bodyColour(ok), colourFromValue(kRed));
    EXPECT_EQ(textColour(ok), colourFromValue(kRed));
    EXPECT_EQ(ok->picture()->image().pixelColor(0, 0), QColor(Qt::white)); // the rim stays

    enter(ok);
    EXPECT_EQ(bodyColour(ok), colourFromValue(kGreen));
    EXPECT_EQ(textColour(ok), colourFromValue(kGreen));
    EXPECT_EQ(backend.played.filter("Move").size(), 1);
    QTest::mousePress(ok, Qt::LeftButton);
    EXPECT_EQ(bodyColour(ok), colourFromValue(kBlue));
    EXPECT_EQ(textColour(ok), colourFromValue(kGreen));
    leave(ok);
    EXPECT_EQ(bodyColour(ok), colourFromValue(kRed));
    EXPECT_EQ(textColour(ok), colourFromValue(kRed));
}

TEST_F(NavigationTest, MenuLettersAnswerToTheirKeysOnTheRussianLayout) {
    // There the keys R and P type «к» and «з»; X11 still names the keys by their keycodes.
    struct Row {
        const char* name;
        int key;
        quint32 keycode, keysym;
        const char* text;
        ScreenFrame* target;
    };
    const Row rows[] = {
        {"R", 0x041A, 27, 0x6cb, "к", &shell->screen(ScreenId::Rating)},
        {"P", 0x0417, 33, 0x6da, "з", &shell->screen(ScreenId::Options)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QKeyEvent event(QEvent::KeyPress, row.key, Qt::NoModifier, row.keycode, row.keysym, 0,
                        QString::fromUtf8(row.text));
        QCoreApplication::sendEvent(&menu(), &event);
        EXPECT_EQ(current(), row.target);
        press(current(), Qt::Key_Escape);
        ASSERT_EQ(current(), &menu());
    }
}

TEST_F(NavigationTest, AButtonWithTagZeroIgnoresThePointerAndItsKey) {
    menu().l_mb1->setTag(0);
    const QColor before = bodyColour(menu().l_mb1);
    enter(menu().l_mb1);
    QTest::mouseClick(menu().l_mb1, Qt::LeftButton);
    press(&menu(), Qt::Key_Return);
    EXPECT_EQ(bodyColour(menu().l_mb1), before);
    EXPECT_TRUE(backend.played.isEmpty());
    EXPECT_EQ(current(), &menu());
}

TEST_F(NavigationTest, AHiddenScreenIsNotRepainted) {
    press(current(), Qt::Key_F1);
    press(current(), Qt::Key_Escape);
    SkinButton* ok = shell->about().l_ab1;
    ok->setTag(1); // even a live button of a hidden screen leaves its picture alone
    enter(ok);
    EXPECT_FALSE(ok->picture()->hasImage());
}

TEST_F(NavigationTest, AMissingBitmapShowsThePictureAsAPlainRectangleInTheBodyColour) {
    QFile::remove(asset("but2.bmp"));
    app.settings.Button = kRed;
    app.settings.ButtonEnter = kGreen;
    press(current(), Qt::Key_F1);
    SkinButton* ok = shell->about().l_ab1;
    const QImage& image = ok->picture()->image();
    EXPECT_EQ(image.size(), QSize(200, 50));
    EXPECT_EQ(image.pixelColor(0, 0), colourFromValue(kRed));
    EXPECT_EQ(image.pixelColor(199, 49), colourFromValue(kRed));
    enter(ok);
    EXPECT_EQ(ok->picture()->image().pixelColor(199, 49), colourFromValue(kGreen));
}

TEST_F(NavigationTest, TheNewButtonColourShowsAtTheNextDisplay) {
    app.settings.Button = kRed;
    press(current(), Qt::Key_R);
    press(current(), Qt::Key_Escape);
    EXPECT_EQ(bodyColour(menu().l_mb3), colourFromValue(kRed));
}

TEST_F(NavigationTest, GameScreenResetsItsControlsWhenShown) {
    GameScreen& game = shell->game();
    app.settings.Button = kRed;
    press(current(), Qt::Key_Return);
    EXPECT_EQ(game.l_gb1->tag(), 1);
    for (SkinButton* off : {game.l_gb2, game.l_gb3, game.l_go1, game.l_gp1, game.l_gp2}) {
        EXPECT_EQ(off->tag(), 0);
    }
    // The answer panel's body is tinted at (200, 25); no icon files: black-area fills colour
    // the whole blank picture.
    EXPECT_EQ(game.p_go1->image().pixelColor(200, 25), colourFromValue(kRed));
    EXPECT_EQ(game.p_gp2->image().pixelColor(0, 0), colourFromValue(kRed));
    EXPECT_EQ(textColour(game.q2[5]), colourFromValue(app.settings.TextEnter));
    EXPECT_EQ(textColour(game.q2[4]), colourFromValue(app.settings.TextActivate));
    EXPECT_EQ(game.q2[15]->text(), "1.000.000");
    EXPECT_EQ(game.q1[1]->text(), "  1");
}

TEST_F(NavigationTest, LeavingTheGameScreenEndsItsPausesAndStopsItsSounds) {
    // A sequence pausing on the game screen when the player goes back: the pause ends at once
    // and music and effect stop.
    press(current(), Qt::Key_Return);
    GameScreen& game = shell->game();
    sound->playsnd("in.wav", Channel::Music);
    sound->playsnd("exit.wav", Channel::Effects);
    pause.setGameRunning(true);
    pause.at(1, [&] { game.l_gb1->click(); });
    pause.delay(4);
    pause.delay(2); // the rest of the sequence no longer waits
    EXPECT_EQ(pause.pauses.size(), 1u);
    EXPECT_TRUE(pause.pauses[0].endedEarly);
    EXPECT_EQ(current(), &menu());
    EXPECT_EQ(sound->tag(Channel::Music), 0);
    EXPECT_TRUE(backend.calls.contains("stop Effects"));
}

TEST_F(NavigationTest, NoScreenCanBeClosedFromOutside) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_R, Qt::Key_P, Qt::Key_F1}) {
        if (key != Qt::Key_Escape) press(current(), key);
        QCloseEvent event;
        QCoreApplication::sendEvent(&shell->host(), &event);
        EXPECT_FALSE(event.isAccepted()) << key;
        if (key != Qt::Key_Escape) press(current(), Qt::Key_Escape);
    }
}

TEST_F(NavigationTest, DraggingMovesTheWindowInWindowModeOnly) {
    // Without a window manager the platform cannot move the window; the frame does it.
    shell->host().move(100, 100);
    const QPoint before = shell->host().pos();
    QTest::mousePress(menu().Label2, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 25), QPointF(35, 25),
                     menu().Label2->mapToGlobal(QPointF(35, 25)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&menu(), &move);
    QTest::mouseRelease(menu().Label2, Qt::LeftButton, {}, QPoint(35, 25));
    EXPECT_NE(shell->host().pos(), before);

    app.settings.FullScreen = true;
    const QPoint fixed = shell->host().pos();
    QTest::mousePress(menu().Label2, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::sendEvent(&menu(), &move);
    EXPECT_EQ(shell->host().pos(), fixed);
}

TEST_F(NavigationTest, SpaceSkipsThePauseAndStopsASoundingEffect) {
    sound->playsnd("exit.wav", Channel::Effects);
    press(&menu(), Qt::Key_Space);
    EXPECT_TRUE(pause.skipPause());
    EXPECT_TRUE(backend.calls.contains("stop Effects"));
}

class ExitTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        for (const char* name : {"fon.jpg", "post1.jpg", "post2.jpg", "post3.jpg", "5Q1.bmp",
                                 "Thumbs.db", "take.wav"}) {
            QFile file(asset(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        connect();
    }
    void connect() {
        QObject::connect(shell.get(), &Shell::programEnded,
                         [this](int status) { endings.push_back(status); });
    }
    std::vector<int> endings; // the status of each end of the program
};

TEST_F(ExitTest, EscapePausesPlaysTheExitSoundAndEmptiesTheAssetFolder) {
    press(&menu(), Qt::Key_Escape);
    EXPECT_EQ(pause.lengths(), (std::vector<double>{1, 1.7}));
    EXPECT_EQ(backend.played, QStringList({"ClickOut out.wav", "Effects exit.wav"}));
    EXPECT_EQ(backend.calls.filter("close"),
              QStringList({"close ClickOut", "close ClickIn", "close Move", "close Effects"}));
    EXPECT_EQ(endings, std::vector<int>{0});
    EXPECT_FALSE(QDir(app.assetFolder).exists());
    EXPECT_FALSE(shell->host().isVisible());
}

TEST_F(ExitTest, WithSoundOffOnlyTheFirstPauseWaits) {
    app.settings.Sound = false;
    press(&menu(), Qt::Key_Escape);
    EXPECT_EQ(pause.lengths(), (std::vector<double>{1}));
    EXPECT_TRUE(backend.played.isEmpty());
}

TEST_F(ExitTest, ASecondEscapeDuringTheExitPausesDoesNothing) {
    pause.at(1, [this] { press(&menu(), Qt::Key_Escape); });
    press(&menu(), Qt::Key_Escape);
    EXPECT_EQ(endings, std::vector<int>{0});
    EXPECT_EQ(pause.lengths(), (std::vector<double>{1, 1.7}));
}

TEST_F(ExitTest, TheAssetFolderGoesWithEverythingInIt) {
    // The folder is the program's alone: a series with a gap, a member nobody asked for, a
    // folder from an archive, what a killed unpacking left: all go, and the folder with them.
    // A link inside is removed, what it leads to is not touched.
    QTemporaryDir outside;
    const QString kept = QDir(outside.path()).filePath("kept.txt");
    for (const QString& path : {asset("15Q2.jpg"), asset("readme.txt"), asset(".unpacking-123.tmp"),
                                asset("sub/deep.bmp"), kept}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(outside.path(), asset("outside")));
    press(&menu(), Qt::Key_Escape);
    EXPECT_FALSE(QFileInfo::exists(app.assetFolder));
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(ExitTest, TheCleanUpOfAnEndedStartEmptiesTheFolderAsWell) {
    // A start that may not go on (or a signal) cleans up without the exit's pauses.
    QFile leftOver(asset(".unpacking-7.tmp"));
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    shell->endProgram(1);
    EXPECT_FALSE(QFileInfo::exists(app.assetFolder));
}

TEST_F(ExitTest, TheDisplayGoesBackToTheDesktopsModeWhenTheProgramLeftItInAnother) {
    // The desktop's mode is noted before the program's first switch, whenever that comes;
    // the exit puts it back unless the display runs in it anyway.
    struct Case {
        const char* name;
        std::optional<QSize> switchedTo;
        bool restored;
    };
    const Case cases[] = {
        {"never switched", std::nullopt, false},
        {"switched to another size", QSize(1024, 768), true},
        {"switched to the desktop's own size", QSize(1280, 1024), false},
        {"the display refused the size", QSize(1000, 700), false},
    };
    for (const Case& c : cases) {
        FakeDisplayModes desktop;
        app.display = &desktop;
        if (c.switchedTo) desktop.switchTo(16, c.switchedTo->width(), c.switchedTo->height());
        desktop.requests.clear();
        shell->endProgram(1);
        EXPECT_EQ(desktop.requests, c.restored ? QList<QSize>({QSize(1280, 1024)}) : QList<QSize>())
            << c.name;
        EXPECT_EQ(desktop.resolution, QSize(1280, 1024)) << c.name;
    }
    app.display = &display;
    EXPECT_TRUE(pause.pauses.empty());
}

} // namespace
} // namespace kv::test
