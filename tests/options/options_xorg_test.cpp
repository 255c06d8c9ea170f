// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen on and off through the options screen against a real X server: run by
// tests/ui/run_xrandr_tests.sh under Xorg with the dummy video driver, whose desktop starts at
// 1024 x 768 and offers 800 x 600. The widgets stay on the offscreen platform; the display
// modes are the server's.
#include "shell_fixture.h"

#include "app/termination_signals.h"
#include "options/options_screen.h"
#include "ui/screen_host.h"
#include "ui/xrandr_display_modes.h"

#include <QTest>

#include <csignal>

namespace kv::test {
namespace {

const QSize kDesktop(1024, 768);

class OptionsUnderXorg : public ShellTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(xrandr.connected()) << "no X display";
        ASSERT_EQ(xrandr.currentResolution(), kDesktop);
        app.display = &xrandr;
        writeBase("a.vbf");
        writePictureArchive();
        startToMenu();
        QObject::connect(shell.get(), &Shell::programEnded, [this](int) { ended = true; });
    }
    // Leaves the server as the next test expects it, whatever this one did.
    void TearDown() override { xrandr.restoreDesktop(); }

    // Opens the options, presses the value buttons given, and confirms.
    void confirmOptions(std::initializer_list<SkinButton * OptionsScreen::*> presses) {
        QTest::keyClick(&menu(), Qt::Key_P);
        OptionsScreen& options = shell->options();
        ASSERT_EQ(shell->host().current(), &options);
        for (SkinButton* OptionsScreen::*button : presses)
            QTest::mousePress(options.*button, Qt::LeftButton);
        QTest::keyClick(&options, Qt::Key_Return);
        ASSERT_EQ(shell->host().current(), &menu());
    }

    XrandrDisplayModes xrandr;
    bool ended = false;
};

TEST_F(OptionsUnderXorg, FullScreenOnAndOffSwitchesTheDisplayAndGivesItBack) {
    confirmOptions({&OptionsScreen::l_ob92});
    EXPECT_EQ(xrandr.currentResolution(), QSize(800, 600));
    EXPECT_EQ(shell->host().geometry(), QRect(0, 0, 800, 600));

    confirmOptions({&OptionsScreen::l_ob81}); // full screen at 1024 x 768
    EXPECT_EQ(xrandr.currentResolution(), QSize(1024, 768));
    EXPECT_EQ(shell->host().geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(menu().panel()->pos(), QPoint(112, 84));

    confirmOptions({&OptionsScreen::l_ob81, &OptionsScreen::l_ob92}); // 800 x 600, a window
    EXPECT_EQ(xrandr.currentResolution(), kDesktop);
    EXPECT_EQ(shell->host().geometry(), QRect(112, 84, 800, 600));
    EXPECT_EQ(menu().panel()->pos(), QPoint(0, 0));
}

TEST_F(OptionsUnderXorg, TheExitGivesTheDesktopBack) {
    confirmOptions({&OptionsScreen::l_ob92});
    ASSERT_EQ(xrandr.currentResolution(), QSize(800, 600));
    QTest::keyClick(&menu(), Qt::Key_Escape);
    EXPECT_TRUE(ended);
    EXPECT_EQ(xrandr.currentResolution(), kDesktop);
}

TEST_F(OptionsUnderXorg, ATerminationSignalGivesTheDesktopBack) {
    // As the program wires it: the signal ends the program through its clean-up.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, shell.get(),
                     [this] { shell->endProgram(1); });
    confirmOptions({&OptionsScreen::l_ob92});
    ASSERT_EQ(xrandr.currentResolution(), QSize(800, 600));
    std::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([this] { return ended; }, 10000));
    EXPECT_EQ(xrandr.currentResolution(), kDesktop);
}

} // namespace
} // namespace kv::test
