// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The about screen: who made the game, and the way into the rules walkthrough on the game
// screen.

// Screens never include each other; they ask the screen host to navigate (app/navigation.h).
#if !defined(KV_SCREEN_ABOUT) && !defined(KV_ALL_SCREENS)
#error "about_screen.h belongs to the about screen's own files and the screen host"
#endif

#include "app/app_screen.h"

class QLabel;

namespace kv {

class AboutScreen final : public AppScreen {
    Q_OBJECT
public:
    AboutScreen(AppContext& app, ScreenHost& host, Navigator& navigator);

    void on() override { abouton(); }
    void off() override { aboutoff(); }
    void abouton();
    void aboutoff();

    SkinButton *l_ab1, *l_ab2;
    QLabel *Label1, *Label2, *Label3, *Label5;

protected:
    void formKeyDown(QKeyEvent* event) override;
};

} // namespace kv
