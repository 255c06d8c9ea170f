// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell.h"

#include "about/about_screen.h"
#include "app/app_context.h"
#include "app/asset_cleanup.h"
#include "app/menu_screen.h"
#include "app/startup.h"
#include "game/game_screen.h"
#include "options/options_screen.h"
#include "records/rating_screen.h"
#include "shop/shop_screen.h"
#include "ui/display_modes.h"
#include "ui/pause_service.h"
#include "ui/sound_channels.h"

#include <QApplication>
#include <QTimer>

namespace kv {

Shell::Shell(AppContext& app)
    : app_(app)
    , menu_(std::make_unique<MenuScreen>(app, host_, *this)) {
    host_.setWindowTitle(QApplication::applicationDisplayName());
    host_.setCurrent(menu_.get());
}

Shell::~Shell() = default;

bool Shell::start() {
    if (!runStartup(app_, *menu_)) return false;
    about_ = std::make_unique<AboutScreen>(app_, host_, *this);
    options_ = std::make_unique<OptionsScreen>(app_, host_, *this);
    rating_ = std::make_unique<RatingScreen>(app_, host_, *this);
    game_ = std::make_unique<GameScreen>(app_, host_, *this);
    shop_ = std::make_unique<ShopScreen>(app_, host_, *this);
    for (ScreenFrame* screen : std::initializer_list<ScreenFrame*>{
             about_.get(), options_.get(), rating_.get(), game_.get(), shop_.get()}) {
        screen->rescale(app_.settings.Scale, 100);
    }
    host_.setCurrent(menu_.get());
    return true;
}

void Shell::show() {
    host_.show();
    QTimer::singleShot(0, menu_.get(), &MenuScreen::formActivate);
}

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

void Shell::goTo(ScreenId target, ClickKind click) {
    app_.sound->playklk(click);
    ScreenFrame* left = host_.current();
    ScreenFrame& entered = screen(target);
    left->off();
    if (target == ScreenId::Walkthrough) {
        game_->Pravila();
    } else {
        entered.on();
    }
    left->canClose = true;
    host_.setCurrent(&entered);
}

void Shell::endProgram(int status) {
    app_.pause->setGameRunning(false);
    app_.sound->closeAll();
    if (!app_.assetFolder.isEmpty()) removeUnpackedAssets(app_.assetFolder);
    host_.hide();
    app_.display->restoreDesktop();
    emit programEnded(status);
}

} // namespace kv
