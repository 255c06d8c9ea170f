#pragma once

// The program's window and its six screens, wired to the services of an AppContext. main()
// creates the services and a Shell; tests do the same with their fakes.

#include "ui/screen_host.h"

#include <memory>

namespace kv {

struct AppContext;
class AboutScreen;
class GameScreen;
class MenuScreen;
class OptionsScreen;
class RatingScreen;
class ShopScreen;

class Shell {
public:
    // Creates the window and the menu screen. The services of `app` must be set.
    explicit Shell(AppContext& app);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Runs the start-up, then creates the other five screens at the scale it settled on.
    // False when the program must end: the start-up has said why.
    bool start();
    // Shows the window with the logo; the menu's first activation follows from the event loop.
    void show();

    ScreenHost& host() { return host_; }
    MenuScreen& menu() { return *menu_; }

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
