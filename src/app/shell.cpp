// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell.h"

#include "about/about_screen.h"
#include "app/app_context.h"
#include "app/asset_cleanup.h"
#include "app/menu_screen.h"
#include "game/game_screen.h"
#include "options/options_screen.h"
#include "records/rating_screen.h"
#include "shop/shop_screen.h"
#include "ui/display_modes.h"
#include "ui/pause_service.h"
#include "ui/sound_channels.h"

#include <QApplication>
#include <QTimer>

#include <utility>

namespace kv {

// The member order puts startPictures_ before menu_, so the picture thread is already running
// while the menu is being built. The menu becomes the host's current screen at once, which lets
// the logo be shown on it.
Shell::Shell(AppContext& app)
    : app_(app)
    , startPictures_(unpackStartPictures(app))
    , menu_(std::make_unique<MenuScreen>(app, host_, *this)) {
    host_.setWindowTitle(QApplication::applicationDisplayName());
    host_.setCurrent(menu_.get());
}

Shell::~Shell() = default;

bool Shell::start() {
    // Moving the future in leaves startPictures_ invalid, so endProgram() waits on it itself only
    // when start() was never reached.
    startup_ = std::make_unique<Startup>(app_, *menu_, std::move(startPictures_));
    if (!startup_->begin()) return false;
    // Until here the stage stays at its default, Done, so finishStartup() neither finishes a
    // start-up nor creates the other screens.
    startupStage_ = StartupStage::Unpacking;
    // Through this hook the menu can drive the rest of the start-up itself, even before the
    // callback queued by show() has run.
    menu_->beforeMenu = [this] { return completeStartup(); };
    return true;
}

void Shell::createScreens() {
    about_ = std::make_unique<AboutScreen>(app_, host_, *this);
    options_ = std::make_unique<OptionsScreen>(app_, host_, *this);
    rating_ = std::make_unique<RatingScreen>(app_, host_, *this);
    game_ = std::make_unique<GameScreen>(app_, host_, *this);
    shop_ = std::make_unique<ShopScreen>(app_, host_, *this);
    // Each of the five screens is scaled from 100 to the Scale that applyScale() may have
    // corrected, so they match the menu.
    for (ScreenFrame* screen : std::initializer_list<ScreenFrame*>{
             about_.get(), options_.get(), rating_.get(), game_.get(), shop_.get()}) {
        screen->rescale(app_.settings.Scale, 100);
    }
    host_.setCurrent(menu_.get());
}

void Shell::show() {
    host_.show();
    shown_ = true;
    // The logo is up: the start-up's unpacking runs meanwhile, the rest of it follows as soon
    // as that is done, and the menu's first activation after that.
    if (!startup_) return;
    startup_->startUnpacking();
    // The callback is queued on the event loop once the worker reports, or at once if it already
    // has.
    startup_->whenUnpacked([this] { completeStartup(); });
}

bool Shell::finishStartup() {
    // Only the first call made in the Unpacking stage does the work. A nested call made while
    // finish() shows its messages sees Finishing and gets false, and nothing starts once ended_ is
    // set.
    if (startupStage_ == StartupStage::Unpacking && !ended_) {
        startupStage_ = StartupStage::Finishing; // its messages run the event loop meanwhile
        startup_->finish();
        createScreens();
        startupStage_ = StartupStage::Done;
    }
    return startupStage_ == StartupStage::Done && !ended_;
}

bool Shell::completeStartup() {
    if (!finishStartup()) {
        // Asked from within the start-up's own messages: the logo ends when they are done.
        logoEndWaits_ = true;
        return false;
    }
    // Before show(), the first activation is left to show()'s own callback.
    if (shown_) menu_->activate();
    // Clearing the flag through std::exchange means each request ends the logo at most once.
    if (std::exchange(logoEndWaits_, false) && !ended_) menu_->endLogo();
    return !ended_;
}

// Walkthrough shares the game screen. Shop falls out of the switch to the final return, and so
// does any value the cases do not list.
ScreenFrame& Shell::screen(ScreenId id) {
    switch (id) {
    case ScreenId::Menu:
        return *menu_;
    case ScreenId::About:
        return *about_;
    case ScreenId::Options:
        return *options_;
    case ScreenId::Rating:
        return *rating_;
    case ScreenId::Game:
    case ScreenId::Walkthrough:
        return *game_;
    case ScreenId::Shop:
        break;
    }
    return *shop_;
}

// The left screen is switched off before the entered one is switched on. For Walkthrough the game
// screen is prepared instead of getting on(). The host's current screen changes last.
void Shell::goTo(ScreenId target, ClickKind click) {
    app_.sound->playClick(click);
    ScreenFrame* left = host_.current();
    ScreenFrame& entered = screen(target);
    left->off();
    if (target == ScreenId::Walkthrough) {
        game_->prepareWalkthrough();
    } else {
        entered.on();
    }
    left->canClose = true;
    host_.setCurrent(&entered);
}

void Shell::endProgram(int status) {
    // ended_ is set first, so a completeStartup() queued meanwhile neither activates the menu nor
    // ends the logo.
    ended_ = true;
    // What the start-up's threads unpack must have arrived before the clean-up removes it.
    if (startup_) startup_->wait();
    if (startPictures_.valid()) startPictures_.wait();
    app_.pause->setGameRunning(false);
    app_.sound->closeAll();
    // With an empty asset folder nothing is removed.
    if (!app_.assetFolder.isEmpty()) removeUnpackedAssets(app_.assetFolder);
    host_.hide();
    app_.display->restoreDesktop();
    emit programEnded(status);
}

} // namespace kv
