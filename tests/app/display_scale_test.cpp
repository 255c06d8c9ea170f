// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop that scales its windows by 2 leaves the screens as they are at 1: they are drawn
// in the display's pixels, like the display modes they switch. This program's main makes the
// desktop (see display_scale_main.cpp) and prepares the display as the game's main does.
#include "shell_fixture.h"

#include "app/navigation.h"

#include <QScreen>
#include <QTest>

namespace kv::test {
namespace {

// What the display shows of the window.
QImage screenshot(QWidget& window) {
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The window drawn at one display pixel per design pixel.
QImage drawnAtOne(QWidget& window) {
    QImage image(window.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    window.render(&image);
    return image;
}

using DisplayScaleTest = ShellTest;

TEST_F(DisplayScaleTest, TheScreensLookAsAtOne) {
    writeBase("a.vbf");
    writePictureArchive();
    ASSERT_TRUE(start());
    shell->show();
    menu().endLogo();
    QWidget& window = shell->host();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.devicePixelRatio(), 1);
    for (const ScreenId id : {ScreenId::Menu, ScreenId::Game, ScreenId::Options}) {
        if (shell->host().current() != &shell->screen(id)) shell->goTo(id, ClickKind::In);
        QCoreApplication::processEvents();
        const QImage shown = screenshot(window);
        EXPECT_EQ(shown.size(), QSize(800, 600)) << int(id);
        EXPECT_TRUE(shown == drawnAtOne(window)) << int(id);
    }
}

} // namespace
} // namespace kv::test
