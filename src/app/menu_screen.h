// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main menu: the first screen after the logo and the hub between all others. Its window
// is the program's main window; it leads to the game, the rating (and from there the shop),
// the options and the about screen, and its exit ends the program, removing what start-up
// unpacked.

// Screens never include each other; they ask the screen host to navigate (app/navigation.h).
#if !defined(KV_SCREEN_MENU) && !defined(KV_ALL_SCREENS)
#error "menu_screen.h belongs to the menu screen's own files and the screen host"
#endif

#include "app/app_screen.h"

#include <QTimer>

#include <functional>

class QLabel;

namespace kv {

class MenuScreen final : public AppScreen {
    Q_OBJECT
public:
    MenuScreen(AppContext& app, ScreenHost& host, Navigator& navigator);

    // The menu's window is never closed from outside; its exit is the only way out.
    bool mayClose() const override { return false; }

    void on() override;
    void off() override;

    // The first activation: reads the players, and offers to keep the scale start-up
    // corrected.
    void activate();
    bool firstActivation = true;

    // The logo stays until its timer ends or it is clicked; then the menu shows.
    void showLogo();
    void endLogo();
    // Completes what must come before the menu first shows; false while that is still under
    // way or the program ends. The logo then stays: whoever completes it ends the logo.
    std::function<bool()> beforeMenu;

    // Each control's name in the screen's design is its objectName, quoted here: the buttons
    // "l_mb1" .. "l_mb5", the title "Label2", the version "Label1" and the status line
    // "Label3" (the question count); the logo's timer is "start" in the design.
    SkinPicture* logo;
    QTimer logoTimer;
    SkinButton *playButton, *ratingButton, *optionsButton, *aboutButton, *exitButton;
    QLabel *versionLabel, *titleLabel, *statusLabel;

protected:
    void handleKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The exit button: pauses and sounds, then the end of the program.
    void exitProgram();
    void reportPlayersLeftOut() const;
    void writeScaleChoice(bool keep);
    QList<SkinButton*> buttons() const {
        return {playButton, ratingButton, optionsButton, aboutButton, exitButton};
    }
};

} // namespace kv
