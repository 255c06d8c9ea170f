// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen through its real widgets: pending values, the colour chooser, the value
// buttons, and what "OK" and "Отмена" do to the running program and to option.ini.
#include "file_size_limit.h"
#include "shell_fixture.h"

#include "data/settings.h"
#include "game/game_screen.h"
#include "options/options_screen.h"
#include "ui/colour_value.h"
#include "ui/screen_host.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace kv::test {
namespace {

// Colour values keep red in their lowest byte: the chooser test below expects Qt::red to be stored
// as kRed.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00FF00;
// The pixel read from swatch bitmaps and button pictures; the chooser test also paints its stale
// fill at this point.
constexpr QPoint kFillPoint{50, 20};

// The built-in default option.ini text as bytes, the base of every file the tests write or expect.
QByteArray defaultFile() {
    return QByteArray(kDefaultSettingsFile.data(),
                      static_cast<qsizetype>(kDefaultSettingsFile.size()));
}

// The default file with some of its lines replaced.
QByteArray settingsFile(const std::vector<std::pair<QByteArray, QByteArray>>& replaced = {}) {
    QByteArray text = defaultFile();
    for (const auto& [from, to] : replaced) {
        // Each `from` must occur in the default text, so a line that no longer exists fails the
        // test instead of leaving the file unchanged without notice; replace changes every
        // occurrence.
        EXPECT_TRUE(text.contains(from)) << from.toStdString();
        text.replace(from, to);
    }
    return text;
}

QColor swatchColour(SkinPicture* swatch) {
    return swatch->image().pixelColor(kFillPoint);
}

// Starts the shell on a given option.ini and opens the options screen. Every click, sound and
// display request made before that point is discarded, so each test sees only its own.
class OptionsTest : public ShellTest {
public:
    // The program started on `settings` and the options screen opened from the menu.
    void open(const QByteArray& settings = defaultFile()) {
        writeBase("a.vbf");
        writePictureArchive();
        writeSoundArchive({"in.wav", "out.wav", "klick.wav"});
        writeFile("option.ini", settings);
        startToMenu();
        // reopen is also used after OK or cancel to come back to the screen from the menu with the
        // P key.
        reopen();
    }
    void reopen() {
        QTest::keyClick(&menu(), Qt::Key_P);
        ASSERT_EQ(shell->host().current(), &options());
        // The click is finished first, so the next ClickIn is not held back by this one still
        // sounding, as happens in the chooser test below.
        backend.finish(Channel::ClickIn);
        backend.calls.clear();
        backend.played.clear();
        display.requests.clear();
    }
    void ok() { QTest::keyClick(&options(), Qt::Key_Return); }
    // A press, not a full click, because the value buttons act on the press.
    static void press(SkinButton* button) { QTest::mousePress(button, Qt::LeftButton); }
    void clickSwatch(int index) {
        QTest::mouseClick(options().colourSwatches[static_cast<std::size_t>(index)],
                          Qt::LeftButton);
    }
    // Reads option.ini as bytes; a file that cannot be opened gives an empty array.
    QByteArray settingsText() const {
        QFile file(programPath("option.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    OptionsScreen& options() { return shell->options(); }
};

TEST_F(OptionsTest, ShowsTheSettingsAsItsPendingValues) {
    open(settingsFile({{"FullScreen=0", "FullScreen=1"},
                       {"Width=800", "Width=1024"},
                       {"Height=600", "Height=768"},
                       {"Bits=16", "Bits=8"},
                       {"Button=0", "Button=255"},
                       {"TextAll=16777215", "TextAll=65280"},
                       {"Sound=1", "Sound=0"},
                       {"AutoScale=1", "AutoScale=0"},
                       {"Scale=100", "Scale=90"}}));
    OptionsScreen& screen = options();
    // Each pending value shows through its widget; for example, Scale 90 gives a spinner value of
    // -10, the scale minus 100.
    EXPECT_EQ(screen.resolutionButton->text(), "1024 X 768");
    EXPECT_EQ(screen.colourDepthButton->text(), "256 Цветов");
    EXPECT_EQ(screen.soundButton->text(), "Выключено");
    EXPECT_EQ(screen.fullScreenButton->text(), "Весь экран");
    EXPECT_EQ(screen.scaleSpinner->value(), -10);
    // Swatch 0 shows Button and swatch 5 TextAll; swatch 1 keeps the default file's 1297659, which
    // no replacement touches.
    EXPECT_EQ(swatchColour(screen.colourSwatches[0]), colourFromValue(kRed));
    EXPECT_EQ(swatchColour(screen.colourSwatches[5]), colourFromValue(kGreen));
    EXPECT_EQ(swatchColour(screen.colourSwatches[1]), colourFromValue(1297659));
    // The title label already draws its text in TextAll's colour from the file.
    EXPECT_EQ(textColour(screen.titleLabel), colourFromValue(kGreen));
    for (SkinButton* live : {screen.soundButton, screen.resolutionButton, screen.colourDepthButton,
                             screen.fullScreenButton, screen.okButton, screen.cancelButton}) {
        EXPECT_EQ(live->tag(), 1) << live->objectName().toStdString();
    }
    EXPECT_EQ(screen.colourSwatches[3]->tag, 1);
    EXPECT_EQ(screen.scaleSpinnerLive, 1);
}

using Lines = std::vector<std::pair<QByteArray, QByteArray>>;
using Edit = std::function<void(OptionsTest&)>;

// The edits of the tables.
void noEdit(OptionsTest&) {}
void pressFullScreen(OptionsTest& test) {
    OptionsTest::press(test.options().fullScreenButton);
}
void pressResolution(OptionsTest& test) {
    OptionsTest::press(test.options().resolutionButton);
}
void pressColourDepth(OptionsTest& test) {
    OptionsTest::press(test.options().colourDepthButton);
}
void cancelTheFirstColour(OptionsTest& test) {
    test.clickSwatch(0); // no colour scripted: the chooser is cancelled
}

// One edge case of "OK": the settings file (lines of the default file replaced), the display
// before the start, the edit on the screen, the captions it leaves, the display modes "OK"
// asks for, where the window then stands, and the lines "OK" writes over the file.
struct EdgeCase {
    const char* id;
    Lines settings;
    QSize desktop;
    Edit edit;
    QString resolutionCaption;
    QString depthCaption;
    // The display modes OK is expected to request, in order; an empty list means no mode change.
    QList<QSize> requests;
    // The host window's geometry after OK, with the window first moved to (0, 0).
    QRect window;
    // Lines applied on top of `settings` to form the expected file.
    Lines written;
};

// Gives the row's id in gtest's output instead of a dump of the struct's bytes.
void PrintTo(const EdgeCase& row, std::ostream* os) {
    *os << row.id;
}

class OptionsEdgeCase : public OptionsTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(OptionsEdgeCase, ConfirmingAppliesTheEditsAndWritesTheFile) {
    const EdgeCase& row = GetParam();
    display.resolution = row.desktop;
    open(settingsFile(row.settings));
    // Moved to the corner, so an unchanged window stays at (0, 0, 800, 600) and any recentring
    // shows in the geometry.
    shell->host().move(0, 0);
    row.edit(*this);
    EXPECT_EQ(options().resolutionButton->text(), row.resolutionCaption);
    EXPECT_EQ(options().colourDepthButton->text(), row.depthCaption);
    ok();
    EXPECT_EQ(shell->host().current(), &menu());
    EXPECT_EQ(display.requests, row.requests);
    EXPECT_EQ(shell->host().geometry(), row.window);
    // Every screen's panel sits at the host's origin, whether or not the mode changed.
    for (ScreenId id : {ScreenId::Menu, ScreenId::Options, ScreenId::Game})
        EXPECT_EQ(shell->screen(id).panel()->pos(), QPoint(0, 0));
    // The expected file is the starting file's replacements followed by the edit's, so a run
    // without changes must rewrite exactly the starting text.
    Lines written = row.settings;
    written.insert(written.end(), row.written.begin(), row.written.end());
    EXPECT_EQ(settingsText(), settingsFile(written));
    // The saved file, read back through loadSettings, must equal the settings the run now uses.
    EXPECT_EQ(app.settings, loadSettings(programPath("option.ini").toStdString()));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A full-screen start at the desktop's own 1024 x 768 mode, switched to a window, needs no mode
// request and centres the 800 x 600 window at (112, 84). Values from the file that no button
// offers (Bits=24, 900 x 700) keep their captions when their buttons are pressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsEdgeCase,
    ::testing::Values(EdgeCase{"noChangeWritesTheSameValuesAndSetsNoMode",
                               {},
                               {1280, 1024},
                               noEdit,
                               "800 X 600",
                               "16 Бит",
                               {},
                               {0, 0, 800, 600},
                               {}},
                      EdgeCase{"fullScreenToAWindowAtTheDesktopsResolution",
                               {{"FullScreen=0", "FullScreen=1"},
                                {"Width=800", "Width=1024"},
                                {"Height=600", "Height=768"}},
                               {1024, 768},
                               pressFullScreen,
                               "1024 X 768",
                               "16 Бит",
                               {},
                               {112, 84, 800, 600},
                               {{"FullScreen=1", "FullScreen=0"}}},
                      EdgeCase{"aCancelledColourDialogKeepsTheColour",
                               {{"Button=0", "Button=255"}},
                               {1280, 1024},
                               cancelTheFirstColour,
                               "800 X 600",
                               "16 Бит",
                               {},
                               {0, 0, 800, 600},
                               {}},
                      EdgeCase{"bits24FromTheFileKeepTheCaptionAndDoNotCycle",
                               {{"Bits=16", "Bits=24"}},
                               {1280, 1024},
                               pressColourDepth,
                               "800 X 600",
                               "32 бита",
                               {},
                               {0, 0, 800, 600},
                               {}},
                      EdgeCase{"resolution900x700FromTheFileIsShownAndDoesNotCycle",
                               {{"Width=800", "Width=900"}, {"Height=600", "Height=700"}},
                               {1280, 1024},
                               pressResolution,
                               "900 X 700",
                               "16 Бит",
                               {},
                               {0, 0, 800, 600},
                               {}}),
    [](const ::testing::TestParamInfo<EdgeCase>& row) { return std::string(row.param.id); });

TEST_F(OptionsTest, ACancelledColourChooserStillRepaintsTheSwatch) {
    // The chooser opens with the pending colour; cancelled, the swatch gets a fresh bitmap
    // in that colour all the same.
    open();
    // Scripted chooser answers, one per opening: red first, then a cancel.
    dialogs.colours = {QColor(Qt::red), std::nullopt};
    clickSwatch(3);
    EXPECT_EQ(swatchColour(options().colourSwatches[3]), QColor(Qt::red));
    // The swatch is painted over, so the next check proves that the cancel draws a fresh bitmap
    // rather than leaving this picture.
    options().colourSwatches[3]->fillSurface(Qt::blue, kFillPoint); // a stale picture
    clickSwatch(3);
    // Each opening presets the chooser to the pending colour: the file's 1297659 the first time,
    // and the red picked earlier the second time.
    EXPECT_EQ(dialogs.colourPresets,
              QList<QColor>({colourFromValue(1297659), colourFromValue(kRed)}));
    EXPECT_EQ(swatchColour(options().colourSwatches[3]), QColor(Qt::red));
    EXPECT_EQ(options().pending().colours[3], kRed);
    EXPECT_EQ(backend.played, QStringList({"ClickIn in.wav"})); // the second is still sounding
}

TEST_F(OptionsTest, ConfirmedColoursShowOnTheNextScreensAndAreSaved) {
    open();
    dialogs.colours = {QColor(Qt::red), QColor(Qt::green)};
    clickSwatch(0); // Button
    clickSwatch(3); // TextActivate
    ok();
    ASSERT_EQ(shell->host().current(), &menu());
    // Once OK applies the settings, the Button colour fills the menu's play button and
    // TextActivate becomes its text colour.
    EXPECT_EQ(menu().playButton->picture()->image().pixelColor(100, 25), QColor(Qt::red));
    EXPECT_EQ(textColour(menu().playButton), QColor(Qt::green));
    QTest::keyClick(&menu(), Qt::Key_Return);
    GameScreen& game = shell->game();
    ASSERT_EQ(shell->host().current(), &game);
    // The game screen's answer panel picks up the new Button colour as well.
    EXPECT_EQ(game.answerPanelA->image().pixelColor(200, 25), QColor(Qt::red));
    // Swatch 0 writes Button and swatch 3 writes TextActivate; red is stored as 255 and green as
    // 65280.
    EXPECT_EQ(settingsText(), settingsFile({{"Button=0", "Button=255"},
                                            {"TextActivate=1297659", "TextActivate=65280"}}));
}

TEST_F(OptionsTest, CancelDropsEveryEdit) {
    open();
    const Settings before = app.settings;
    const QByteArray file = settingsText();
    dialogs.colours = {QColor(Qt::red)};
    clickSwatch(0);
    press(options().resolutionButton);
    press(options().colourDepthButton);
    press(options().soundButton);
    press(options().fullScreenButton);
    options().scaleSpinner->setValue(30);
    QTest::keyClick(options().scaleSpinner, Qt::Key_Escape); // Escape in the spinner cancels too
    EXPECT_EQ(shell->host().current(), &menu());
    EXPECT_EQ(app.settings, before);
    EXPECT_EQ(settingsText(), file);
    EXPECT_TRUE(display.requests.isEmpty());
    // Button is 0 in the default file, so the play button stays black.
    EXPECT_EQ(menu().playButton->picture()->image().pixelColor(100, 25), QColor(Qt::black));
    // Cancel plays the out click exactly once.
    EXPECT_EQ(backend.played.filter("ClickOut"), QStringList({"ClickOut out.wav"}));

    reopen(); // the next visit starts from the settings again
    EXPECT_EQ(options().resolutionButton->text(), "800 X 600");
    EXPECT_EQ(options().scaleSpinner->value(), 0);
    EXPECT_EQ(swatchColour(options().colourSwatches[0]), QColor(Qt::black));
}

TEST_F(OptionsTest, TheValueButtonsActOnThePressWhileLive) {
    // Resolution, depth and sound play "in"; the display switch plays nothing. A pressed value
    // button shows no pressed colours.
    open();
    OptionsScreen& screen = options();
    for (SkinButton* button :
         {screen.resolutionButton, screen.colourDepthButton, screen.fullScreenButton}) {
        // ClickIn is finished after each press, so every press that makes a sound can be heard;
        // the full-screen press adds nothing to `played`.
        press(button);
        backend.finish(Channel::ClickIn);
    }
    // One press each moves the value one step: 800 x 600 to 1024 x 768, 16 bits to 32, and window
    // to full screen.
    EXPECT_EQ(screen.resolutionButton->text(), "1024 X 768");
    EXPECT_EQ(screen.colourDepthButton->text(), "32 Бита");
    EXPECT_EQ(screen.fullScreenButton->text(), "Весь экран");
    EXPECT_EQ(backend.played, QStringList({"ClickIn in.wav", "ClickIn in.wav"}));
    // The pressed button keeps the default Button colour, black, rather than a pressed look.
    EXPECT_EQ(screen.resolutionButton->picture()->image().pixelColor(kFillPoint),
              QColor(Qt::black));

    // With tag 0 the button is dead: a press changes neither its caption nor the pending width.
    screen.resolutionButton->setTag(0);
    press(screen.resolutionButton);
    EXPECT_EQ(screen.resolutionButton->text(), "1024 X 768");
    EXPECT_EQ(screen.pending().Width, 1024);
}

TEST_F(OptionsTest, TheScaleChangesEveryScreenAndIsSaved) {
    // Scale 120 moves the menu's status line from 580 to 696; back at 100 it returns.
    open();
    QSpinBox* spinner = options().scaleSpinner;
    // Focus and selection come first, so the typed "20" replaces the spinner's 0 instead of being
    // appended to it.
    spinner->setFocus();
    spinner->selectAll();
    QTest::keyClicks(spinner, "20");
    // The spinner value plus 100: 20 typed gives Scale 120.
    EXPECT_EQ(options().pending().Scale, 120);
    QTest::keyClick(spinner, Qt::Key_Return); // Enter in the spinner is "OK" as well
    ASSERT_EQ(shell->host().current(), &menu());
    QWidget* ladderLabel = shell->game().panel()->findChild<QWidget*>("q115");
    ASSERT_NE(ladderLabel, nullptr);
    // Positions scale by 1.2 and are rounded: 580 gives 696, the ladder label's (610, 82, 58, 20)
    // becomes (732, 98, 70, 24), and OK's (208, 545, 169, 32) becomes (250, 654, 203, 38), while
    // the host window stays 800 x 600.
    EXPECT_EQ(menu().statusLabel->y(), 696);
    EXPECT_EQ(ladderLabel->geometry(), QRect(732, 98, 70, 24));
    EXPECT_EQ(options().okButton->geometry(), QRect(250, 654, 203, 38));
    EXPECT_EQ(shell->host().size(), QSize(800, 600));
    EXPECT_EQ(app.settings.Scale, 120);
    EXPECT_EQ(settingsText(), settingsFile({{"Scale=100", "Scale=120"}}));

    reopen();
    EXPECT_EQ(options().scaleSpinner->value(), 20);
    options().scaleSpinner->setValue(0);
    ok();
    // Back at scale 100, the same three widgets return to exactly their unscaled geometry.
    EXPECT_EQ(menu().statusLabel->y(), 580);
    EXPECT_EQ(ladderLabel->geometry(), QRect(610, 82, 58, 20));
    EXPECT_EQ(options().okButton->geometry(), QRect(208, 545, 169, 32));
}

TEST_F(OptionsTest, TheScaleStaysPositive) {
    // Undoing a scale divides by it: the spinner stops at 1 %.
    open();
    // -100 would mean Scale 0; the spinner stops at -99, which is Scale 1.
    options().scaleSpinner->setValue(-100);
    EXPECT_EQ(options().scaleSpinner->value(), -99);
    EXPECT_EQ(options().pending().Scale, 1);
    // 150 is clamped as well: pending 200 means the spinner tops out at 100.
    options().scaleSpinner->setValue(150);
    EXPECT_EQ(options().pending().Scale, 200);
}

TEST_F(OptionsTest, SoundSwitchedOnAfterASilentStartUnpacksTheSoundsAndPlaysTheClicks) {
    open(settingsFile({{"Sound=1", "Sound=0"}}));
    // Started silent, the program never unpacked the sounds from their archive.
    EXPECT_FALSE(QFile::exists(asset("in.wav")));
    press(options().soundButton);
    EXPECT_EQ(options().soundButton->text(), "Включено");
    ok();
    EXPECT_TRUE(app.soundsUnpacked);
    EXPECT_TRUE(QFile::exists(asset("in.wav")));
    // OK unpacks the sounds and opens the three click channels; they are opened, not played.
    EXPECT_EQ(backend.calls.filter("open"),
              QStringList({"open ClickIn in.wav", "open ClickOut out.wav", "open Move klick.wav"}));
    EXPECT_TRUE(backend.played.isEmpty()); // "OK" played its click while sound was still off
    // Sound=1 is the default, so the written file equals the default text.
    EXPECT_EQ(settingsText(), settingsFile());

    QTest::keyClick(&menu(), Qt::Key_P);
    EXPECT_EQ(backend.played, QStringList({"ClickIn in.wav"}));
}

TEST_F(OptionsTest, SoundCanBeSwitchedOnOnlyWithItsArchiveAndADevice) {
    open(settingsFile({{"Sound=1", "Sound=0"}}));
    const QString archive = programPath("data/Snd.vah");
    // Without a device, the press leaves the caption at off.
    backend.device = false;
    press(options().soundButton);
    EXPECT_EQ(options().soundButton->text(), "Выключено");

    backend.device = true;
    // With the device back but Snd.vah renamed away, the press is refused again and pending Sound
    // stays false.
    ASSERT_TRUE(QFile::rename(archive, archive + ".away"));
    press(options().soundButton);
    EXPECT_EQ(options().soundButton->text(), "Выключено");
    EXPECT_FALSE(options().pending().Sound);

    ASSERT_TRUE(QFile::rename(archive + ".away", archive));
    // Only with both the archive and a device does the press switch sound on.
    press(options().soundButton);
    EXPECT_EQ(options().soundButton->text(), "Включено");
}

TEST_F(OptionsTest, SoundIsSwitchedOffAfterItsClick) {
    open();
    press(options().soundButton);
    EXPECT_EQ(options().soundButton->text(), "Выключено");
    // The press's own click still plays, because sound goes off only after it.
    EXPECT_EQ(backend.played, QStringList({"ClickIn in.wav"}));
    ok();
    EXPECT_FALSE(app.settings.Sound);
    EXPECT_EQ(settingsText(), settingsFile({{"Sound=1", "Sound=0"}}));
}

// A display-mode change of "OK" with the desktop at 1280 x 1024 and the program started in a
// window: the modes asked for, where the window and the menu's panel then stand, and the
// modes the exit asks for.
struct ModeCase {
    const char* id;
    Lines settings;
    Edit edit;
    QList<QSize> requests;
    QRect window;
    QPoint panel;
    // The modes endProgram requests; the desktop's mode is asked for again only when the program
    // switched modes.
    QList<QSize> atExit;
};

void PrintTo(const ModeCase& row, std::ostream* os) {
    *os << row.id;
}

class OptionsModeChange : public OptionsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(OptionsModeChange, SwitchesTheDisplayAndTheExitGivesTheDesktopBack) {
    // The desktop's mode is noted before the program's first switch, whenever that comes.
    const ModeCase& row = GetParam();
    open(settingsFile(row.settings));
    shell->host().move(0, 0);
    row.edit(*this);
    ok();
    EXPECT_EQ(display.requests, row.requests);
    // The noted desktop mode stays 1280 x 1024 after the switch.
    EXPECT_EQ(display.desktop(), QSize(1280, 1024));
    EXPECT_EQ(shell->host().geometry(), row.window);
    EXPECT_EQ(menu().panel()->pos(), row.panel);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    display.requests.clear();
    shell->endProgram(0);
    EXPECT_EQ(display.requests, row.atExit);
    EXPECT_EQ(display.resolution, QSize(1280, 1024));
}

// In every case the window starts centred on 1280 x 1024 and is moved to (0, 0). Full screen at
// 1024 x 768 puts the 800 x 600 panel in the middle, at (112, 84). A refused 900 x 700 mode leaves
// the window at (0, 0, 1280, 1024) and nothing to restore at exit.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsModeChange,
    ::testing::Values(ModeCase{"fullScreenOn",
                               {},
                               pressFullScreen,
                               {{800, 600}},
                               {0, 0, 800, 600},
                               {0, 0},
                               {{1280, 1024}}},
                      ModeCase{"fullScreenOnAt1024x768",
                               {},
                               [](OptionsTest& test) {
                                   pressFullScreen(test);
                                   pressResolution(test);
                               },
                               {{1024, 768}},
                               {0, 0, 1024, 768},
                               {112, 84},
                               {{1280, 1024}}},
                      ModeCase{"anotherResolutionInAWindow",
                               {},
                               pressResolution,
                               {{1024, 768}},
                               {0, 0, 800, 600},
                               {0, 0},
                               {{1280, 1024}}},
                      ModeCase{"anotherColourDepthSetsTheModeAnew",
                               {},
                               pressColourDepth,
                               {{800, 600}},
                               {0, 0, 800, 600},
                               {0, 0},
                               {{1280, 1024}}},
                      ModeCase{"aModeTheDisplayRefuses",
                               {{"Width=800", "Width=900"}, {"Height=600", "Height=700"}},
                               pressFullScreen,
                               {{900, 700}},
                               {0, 0, 1280, 1024},
                               {50, 50},
                               {}}),
    [](const ::testing::TestParamInfo<ModeCase>& row) { return std::string(row.param.id); });

TEST_F(OptionsTest, BackToAWindowRestoresTheDesktopAndCentresTheWindow) {
    // Started in a window, switched to full screen, then back: the desktop's mode returns
    // and the 800 x 600 window stands in its middle with every panel at (0, 0).
    open();
    press(options().fullScreenButton);
    ok();
    // Full screen at 800 x 600 sets the display mode itself to 800 x 600.
    EXPECT_EQ(display.resolution, QSize(800, 600));
    reopen();
    EXPECT_EQ(options().panel()->pos(), QPoint(0, 0));
    press(options().fullScreenButton);
    EXPECT_EQ(options().fullScreenButton->text(), "Окно");
    ok();
    // Going back to a window asks for the desktop's 1280 x 1024 again and centres the window:
    // (1280 - 800) / 2 = 240 and (1024 - 600) / 2 = 212.
    EXPECT_EQ(display.requests, QList<QSize>({QSize(1280, 1024)}));
    EXPECT_EQ(display.settles, 2);
    EXPECT_EQ(shell->host().geometry(), QRect(240, 212, 800, 600));
    EXPECT_FALSE(app.settings.FullScreen);
    display.requests.clear();
    shell->endProgram(0);
    // The desktop mode was already restored, so the exit requests nothing.
    EXPECT_TRUE(display.requests.isEmpty());
}

TEST_F(OptionsTest, AReadOnlySettingsFileKeepsItsTextWhileTheChangesHoldForTheRun) {
    open();
    const QByteArray file = settingsText();
    // With the file readable only, it keeps its old text, and, unlike the size-limited write
    // below, no message is shown.
    QFile::setPermissions(programPath("option.ini"), QFile::ReadOwner | QFile::ReadGroup);
    press(options().soundButton);
    ok();
    EXPECT_FALSE(app.settings.Sound);
    EXPECT_EQ(settingsText(), file);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(OptionsTest, AWindowTheNewModeNoLongerHoldsIsCentredOnTheDisplay) {
    // Centred at start on 1280 x 1024, the window would stand mostly out of sight once the
    // display runs at 800 x 600.
    open();
    // The centred start on 1280 x 1024: (1280 - 800) / 2 = 240 and (1024 - 600) / 2 = 212.
    ASSERT_EQ(shell->host().pos(), QPoint(240, 212));
    press(options().colourDepthButton); // the depth alone: the mode is set anew at 800 x 600
    ok();
    EXPECT_EQ(display.resolution, QSize(800, 600));
    // At 800 x 600 the window fills the display from (0, 0).
    EXPECT_EQ(shell->host().geometry(), QRect(0, 0, 800, 600));
    EXPECT_FALSE(app.settings.FullScreen);
}

TEST_F(OptionsTest, AFailedWriteSaysSoKeepsTheFileAndStillCloses) {
    open();
    const QByteArray file = settingsText();
    press(options().soundButton);
    {
        // The limit lasts only for this block, so it covers OK's write and not the reads that
        // follow.
        const FileSizeLimit limit(16);
        ok();
    }
    EXPECT_EQ(shell->host().current(), &menu());
    EXPECT_EQ(dialogs.messages, QStringList({"Ошибка записи настроек!"}));
    EXPECT_EQ(settingsText(), file);
    EXPECT_EQ(QDir(programPath(".")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"option.ini"})); // no half-written copy is left beside it
    // The failed write leaves the file as it was, but the running program keeps Sound off.
    EXPECT_FALSE(app.settings.Sound);       // the run keeps the change
}

} // namespace
} // namespace kv::test
