// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The base of the application's six screens: the platform's screen frame, plus the
// application's state and the way to other screens through the screen host.

#include "app/app_context.h"
#include "app/navigation.h"
#include "ui/screen_frame.h"

namespace kv {

class AppScreen : public ScreenFrame {
public:
    AppScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
        : ScreenFrame(app, host)
        , app_(app)
        , navigator_(navigator) {}

    AppContext& app() const { return app_; }

protected:
    void goTo(ScreenId target, ClickKind click) { navigator_.goTo(target, click); }
    void endProgram(int status) { navigator_.endProgram(status); }

    // One policy on every screen for a player's file that could not be written: the change
    // stays in memory for the run, the reason goes to stderr, and the player reads the text
    // returned.
    static QString failedSaveText(const PlayerRecord& player, const std::string& reason);

private:
    AppContext& app_;
    Navigator& navigator_;
};

} // namespace kv
