// Kvadrella: creates the platform services and the six screens, runs the start-up and the
// event loop.
#include "about/about_screen.h"
#include "app/asset_folder.h"
#include "app/menu_screen.h"
#include "app/startup.h"
#include "app/termination_signals.h"
#include "game/game_screen.h"
#include "options/options_screen.h"
#include "records/rating_screen.h"
#include "shop/shop_screen.h"
#include "ui/app_context.h"
#include "ui/dialog_service.h"
#include "ui/display_modes.h"
#include "ui/fonts.h"
#include "ui/pause_service.h"
#include "ui/screen_host.h"
#include "ui/sdl_sound_backend.h"
#include "ui/sound_channels.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {

// The program folder: the executable's, unless --dir names another.
QString programFolder(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Квадрелла, телевизионная викторина."));
    parser.addHelpOption();
    const QCommandLineOption dir(QStringLiteral("dir"),
                                 QStringLiteral("Run on the program folder PATH."),
                                 QStringLiteral("PATH"));
    parser.addOption(dir);
    parser.process(app);
    return QDir(parser.isSet(dir) ? parser.value(dir) : QApplication::applicationDirPath())
        .absolutePath();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kvadrella"));
    QApplication::setApplicationDisplayName(QStringLiteral("Квадрелла v3.16"));
    QApplication::setQuitOnLastWindowClosed(false);
    kv::installFontSubstitutes();

    kv::AppContext app;
    app.programFolder = programFolder(application);
    app.assetFolder = kv::makePrivateAssetFolder().value_or(QString());

    kv::SdlSoundBackend soundBackend;
    kv::SoundChannels sound(soundBackend, app.assetFolder, [&app] { return app.settings.Sound; });
    kv::EventLoopPause pause;
    pause.setSoundOn([&app] { return app.settings.Sound; });
    const auto display = kv::makeDisplayModeService();
    kv::ScreenHost host;
    host.setWindowTitle(QApplication::applicationDisplayName());
    kv::QtDialogs dialogs(&host);
    app.sound = &sound;
    app.pause = &pause;
    app.display = display.get();
    app.dialogs = &dialogs;

    kv::MenuScreen menu(app, host);
    app.screens.menu = &menu;
    host.setCurrent(&menu);
    if (!kv::runStartup(app, menu)) return 1;

    kv::AboutScreen about(app, host);
    kv::OptionsScreen options(app, host);
    kv::RatingScreen rating(app, host);
    kv::GameScreen game(app, host);
    kv::ShopScreen shop(app, host);
    app.screens = {&menu, &about, &options, &rating, &game, &shop};
    for (kv::ScreenFrame* screen : {static_cast<kv::ScreenFrame*>(&about),
                                    static_cast<kv::ScreenFrame*>(&options),
                                    static_cast<kv::ScreenFrame*>(&rating),
                                    static_cast<kv::ScreenFrame*>(&game),
                                    static_cast<kv::ScreenFrame*>(&shop)}) {
        screen->rescale(app.settings.Scale, 100);
    }

    kv::TerminationSignals signals;
    QObject::connect(&signals, &kv::TerminationSignals::received, &menu, [&menu] {
        menu.cleanUpWithoutPauses();
        QApplication::exit(1);
    });
    QObject::connect(&menu, &kv::MenuScreen::exitFinished, &application, &QApplication::quit);

    host.setCurrent(&menu);
    host.show();
    QTimer::singleShot(0, &menu, &kv::MenuScreen::formActivate);
    return QApplication::exec();
}
