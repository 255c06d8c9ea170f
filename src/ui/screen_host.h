// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's one top-level window. The six screens always stand at the same place and
// only one is visible, so they are pages of this borderless window rather than windows of
// their own: switching screens never moves anything, and there is one window to drag.
//
// The window is 800 x 600 in window mode and covers the display in full-screen mode. It
// refuses to be closed from outside while the visible screen refuses (the screen's
// formCloseQuery); the program ends through its exit only.

#include <QWidget>

#include <vector>

namespace kv {

class ScreenFrame;

class ScreenHost final : public QWidget {
    Q_OBJECT
public:
    ScreenHost();

    // Screens are created as pages of this window and stay for the whole run.
    void addScreen(ScreenFrame* screen);
    // Makes `screen` the visible page and gives it the keyboard.
    void setCurrent(ScreenFrame* screen);
    ScreenFrame* current() const { return current_; }

    // Window mode: 800 x 600, where the window already stands.
    void useWindowSize();
    // Window mode at start: centred on a display of the given size. The window is placed by
    // the program itself, so it stands centred with or without a window manager.
    void centreOnDisplay(QSize resolution);
    // Full-screen mode: at (0, 0) with the size of the whole display.
    void coverDisplay(QSize resolution);
    // From full screen back to window mode: 800 x 600 with every screen's panel at (0, 0),
    // centred on a display of `resolution`.
    void returnToWindow(QSize resolution);

    // Scales every screen by m/d (a changed Scale setting).
    void rescaleScreens(int m, int d);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<ScreenFrame*> screens_;
    ScreenFrame* current_ = nullptr;
};

} // namespace kv
