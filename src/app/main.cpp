// Kvadrella: creates the platform services and the program's window, runs the start-up and
// the event loop.
#include "app/app_context.h"
#include "app/asset_folder.h"
#include "app/shell.h"
#include "app/termination_signals.h"
#include "data/random_source.h"
#include "ui/dialog_service.h"
#include "ui/display_modes.h"
#include "ui/fonts.h"
#include "ui/pause_service.h"
#include "ui/sdl_sound_backend.h"
#include "ui/sound_channels.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

struct CommandLine {
    QString programFolder; // the executable's, unless --dir names another
    std::optional<std::uint64_t> seed;
};

CommandLine parseCommandLine(const QApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Квадрелла, телевизионная викторина."));
    parser.addHelpOption();
    const QCommandLineOption dir(QStringLiteral("dir"),
                                 QStringLiteral("Use PATH as the program folder (its data, "
                                                "players, Shop and option.ini)."),
                                 QStringLiteral("PATH"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Draw every random choice from seed N, so that "
                                                 "the same play repeats (screenshots, tests)."),
                                  QStringLiteral("N"));
    parser.addOptions({dir, seed});
    parser.process(application);
    CommandLine line;
    line.programFolder =
        QDir(parser.isSet(dir) ? parser.value(dir) : QApplication::applicationDirPath())
            .absolutePath();
    if (parser.isSet(seed)) {
        bool number = false;
        line.seed = parser.value(seed).toULongLong(&number);
        if (!number) {
            std::fprintf(stderr, "kvadrella: --seed needs a whole number\n");
            std::exit(2);
        }
    }
    return line;
}

std::unique_ptr<kv::RandomSource> makeRandom(std::optional<std::uint64_t> seed) {
    if (seed) return std::make_unique<kv::SeededRandom>(*seed);
    return std::make_unique<kv::SystemRandom>();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kvadrella"));
    QApplication::setApplicationDisplayName(QStringLiteral("Квадрелла v3.16"));
    QApplication::setQuitOnLastWindowClosed(false);
    kv::installFontSubstitutes();

    const CommandLine commandLine = parseCommandLine(application);
    kv::AppContext app;
    app.programFolder = commandLine.programFolder;
    app.assetFolder = kv::makePrivateAssetFolder().value_or(QString());

    kv::SdlSoundBackend soundBackend;
    kv::SoundChannels sound(soundBackend, app.assetFolder, [&app] { return app.settings.Sound; });
    kv::EventLoopPause pause;
    pause.setSoundOn([&app] { return app.settings.Sound; });
    const auto display = kv::makeDisplayModeService();
    kv::QtDialogs dialogs;
    const auto random = makeRandom(commandLine.seed);
    app.sound = &sound;
    app.random = random.get();
    app.pause = &pause;
    app.display = display.get();
    app.dialogs = &dialogs;

    kv::Shell shell(app);
    dialogs.setParent(&shell.host());
    QObject::connect(&shell, &kv::Shell::programEnded, &application,
                     [](int status) { QApplication::exit(status); });
    // A signal ends the event loop that runs (it may be a message box of the start-up), so the
    // start-up is asked afterwards too whether a signal came.
    bool signalled = false;
    kv::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &kv::TerminationSignals::received, &shell,
                     [&shell, &signalled] {
                         signalled = true;
                         shell.endProgram(1);
                     });
    if (!shell.start() || signalled) {
        shell.endProgram(1);
        return 1;
    }
    shell.show();
    return QApplication::exec();
}
