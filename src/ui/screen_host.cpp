// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_host.h"

#include "ui/screen_frame.h"

#include <QCloseEvent>

namespace kv {

ScreenHost::ScreenHost() {
    setWindowFlag(Qt::FramelessWindowHint);
    // Turning off quit-on-close means closing this window does not by itself end the application,
    // so the program ends only through its own exit.
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette backdrop = palette();
    // The same colour as kScreenBackground, so in full-screen mode the display around the centred
    // panel shows the screens' background.
    backdrop.setColor(QPalette::Window, QColor(0, 32, 96));
    setPalette(backdrop);
    setAutoFillBackground(true);
    resize(800, 600);
}

void ScreenHost::addScreen(ScreenFrame* screen) {
    screen->setParent(this);
    // Each page covers the whole window; resizeEvent keeps them so.
    screen->setGeometry(rect());
    screen->hide();
    screens_.push_back(screen);
}

void ScreenHost::setCurrent(ScreenFrame* screen) {
    current_ = screen;
    // Every other page is hidden, so at most one shows; a null screen hides them all.
    for (ScreenFrame* page : screens_)
        page->setVisible(page == screen);
    if (screen) {
        screen->raise();
        screen->setFocus();
    }
}

void ScreenHost::useWindowSize() {
    resize(800, 600);
}

void ScreenHost::centreOnDisplay(QSize resolution) {
    // Example: a 1920 x 1080 display and an 800 x 600 window give (560, 240).
    move((resolution.width() - width()) / 2, (resolution.height() - height()) / 2);
}

void ScreenHost::coverDisplay(QSize resolution) {
    setGeometry(QRect(QPoint(0, 0), resolution));
}

void ScreenHost::returnToWindow(QSize resolution) {
    useWindowSize();
    for (ScreenFrame* page : screens_)
        page->panel()->move(0, 0);
    move((resolution.width() - width()) / 2, (resolution.height() - height()) / 2);
}

void ScreenHost::rescaleScreens(int m, int d) {
    for (ScreenFrame* page : screens_)
        page->rescale(m, d);
}

void ScreenHost::closeEvent(QCloseEvent* event) {
    // With no current screen, a close request is refused.
    event->setAccepted(current_ && current_->formCloseQuery());
}

void ScreenHost::resizeEvent(QResizeEvent*) {
    for (ScreenFrame* page : screens_)
        page->setGeometry(rect());
}

} // namespace kv
