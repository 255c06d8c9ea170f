// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The screen host of the application: the program's window, its six screens wired to the
// services of an AppContext, and the moves between them. Screens ask for a move through the
// Navigator seam; only this class knows them all. main() creates the services and a Shell;
// tests do the same with their fakes.

#include "app/navigation.h"
#include "app/startup.h"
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

    // Runs the start-up up to the logo; its unpacking goes on on a worker thread. False when
    // the program must end: the start-up has said why.
    bool start();
    // Shows the window with the logo. Once the unpacking is done, the rest of the start-up and
    // then the menu's first activation follow from the event loop.
    void show();
    // Waits for the start-up's unpacking, does the rest of it (its messages, the click sounds)
    // and then creates the other five screens at the scale it settled on; once. The menu waits
    // for it. False while it is under way (asked from within its own messages) or once the
    // program ends.
    bool finishStartup();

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
    enum class StartupStage { Unpacking, Finishing, Done };

    // finishStartup(), then the first activation once the window is shown; the logo's end, when
    // it was asked for meanwhile.
    bool completeStartup();
    void createScreens();

    AppContext& app_;
    ScreenHost host_;
    std::future<StartPictures> startPictures_; // under way while the menu is built
    std::unique_ptr<MenuScreen> menu_;
    std::unique_ptr<AboutScreen> about_;
    std::unique_ptr<OptionsScreen> options_;
    std::unique_ptr<RatingScreen> rating_;
    std::unique_ptr<GameScreen> game_;
    std::unique_ptr<ShopScreen> shop_;
    std::unique_ptr<Startup> startup_;
    StartupStage startupStage_ = StartupStage::Done;
    bool shown_ = false;
    bool logoEndWaits_ = false;
    bool ended_ = false;
};

} // namespace kv
