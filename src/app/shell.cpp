#include "app/shell.h"

#include "about/about_screen.h"
#include "app/menu_screen.h"
#include "app/startup.h"
#include "game/game_screen.h"
#include "options/options_screen.h"
#include "records/rating_screen.h"
#include "shop/shop_screen.h"
#include "ui/app_context.h"

#include <QApplication>
#include <QTimer>

namespace kv {

Shell::Shell(AppContext& app)
    : app_(app)
    , menu_(std::make_unique<MenuScreen>(app, host_)) {
    host_.setWindowTitle(QApplication::applicationDisplayName());
    app_.screens.menu = menu_.get();
    host_.setCurrent(menu_.get());
}

Shell::~Shell() {
    app_.screens = {};
}

bool Shell::start() {
    if (!runStartup(app_, *menu_)) return false;
    about_ = std::make_unique<AboutScreen>(app_, host_);
    options_ = std::make_unique<OptionsScreen>(app_, host_);
    rating_ = std::make_unique<RatingScreen>(app_, host_);
    game_ = std::make_unique<GameScreen>(app_, host_);
    shop_ = std::make_unique<ShopScreen>(app_, host_);
    app_.screens = {menu_.get(),   about_.get(), options_.get(),
                    rating_.get(), game_.get(),  shop_.get()};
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

} // namespace kv
