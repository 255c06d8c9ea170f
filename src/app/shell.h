// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The screen host of the application: the program's window, its six screens wired to the
// services of an AppContext, and the moves between them. Screens ask for a move through the
// Navigator seam; only this class knows them all. main() creates the services and a Shell;
// tests do the same with their fakes.

#include "app/navigation.h"
#include "ui/screen_host.h"

#include <QObject>

#include <memory>

namespace kv {

struct AppContext;
class AboutScreen;
class GameScreen;
class MenuScreen;
class OptionsScreen;
class RatingScreen;
class ScreenFrame;
class ShopScreen;

class Shell final : public QObject, public Navigator {
    Q_OBJECT
public:
    // Creates the window and the menu screen. The services of `app` must be set.
    explicit Shell(AppContext& app);
    ~Shell() override;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Runs the start-up, then creates the other five screens at the scale it settled on.
    // False when the program must end: the start-up has said why.
    bool start();
    // Shows the window with the logo; the menu's first activation follows from the event loop.
    void show();

    void goTo(ScreenId target, ClickKind click) override;
    void endProgram(int status) override;

    ScreenHost& host() { return host_; }
    MenuScreen& menu() { return *menu_; }
    AboutScreen& about() { return *about_; }
    OptionsScreen& options() { return *options_; }
    RatingScreen& rating() { return *rating_; }
    GameScreen& game() { return *game_; }
    ShopScreen& shop() { return *shop_; }
    ScreenFrame& screen(ScreenId id);

signals:
    // The clean-up of endProgram() is done: the program should end now with `status`.
    void programEnded(int status);

private:
    AppContext& app_;
    ScreenHost host_;
    std::unique_ptr<MenuScreen> menu_;
    std::unique_ptr<AboutScreen> about_;
    std::unique_ptr<OptionsScreen> options_;
    std::unique_ptr<RatingScreen> rating_;
    std::unique_ptr<GameScreen> game_;
    std::unique_ptr<ShopScreen> shop_;
};

} // namespace kv
