// SPDX-License-Identifier: GPL-3.0-or-later
// Kvadrella: settles the command line, the display and the folders, creates the platform
// services and the program's window, runs the start-up and the event loop.
#include "app/app_context.h"
#include "app/asset_cleanup.h"
#include "app/asset_folder.h"
#include "app/instance_lock.h"
#include "app/launch.h"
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
#include <QMessageBox>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

namespace {

const QString kTitle = QStringLiteral("Квадрелла v3.16");

// A second start: told on stderr, and in a message box where a window would be seen.
int tellAlreadyRunning(int& argc, char** argv) {
    std::fprintf(stderr, "kvadrella: %s\n", kv::kAlreadyRunningText);
    if (kv::showsWindows(kv::currentSession())) {
        QApplication application(argc, argv);
        QMessageBox::information(nullptr, kTitle, QString::fromUtf8(kv::kAlreadyRunningText));
    }
    return 1;
}

// The leftovers of a crash are removed only by the user's one copy; without a lock another
// copy may be using them.
void settleLeftovers(const kv::InstanceLock& lock, const kv::GameFolders& folders) {
    if (lock.state() == kv::InstanceLock::State::Held) {
        kv::removeCrashLeftovers(folders);
        return;
    }
    std::fprintf(stderr,
                 "kvadrella: cannot tell whether another copy runs (%s); what a crash may have "
                 "left stays\n",
                 qPrintable(lock.problem()));
}

std::unique_ptr<kv::RandomSource> makeRandom(std::optional<std::uint64_t> seed) {
    if (seed) return std::make_unique<kv::SeededRandom>(*seed);
    return std::make_unique<kv::SystemRandom>();
}

} // namespace

int main(int argc, char** argv) {
    if (const auto status = kv::answerWithoutDisplay(argc, argv)) return *status;
    kv::prepareDisplayEnvironment();
    // Before any file is read or written: a second copy ends here and touches nothing.
    const kv::InstanceLock instanceLock(kv::userInstanceLockFile());
    if (instanceLock.state() == kv::InstanceLock::State::Busy)
        return tellAlreadyRunning(argc, argv);
    std::jthread fontConfiguration = kv::preloadFontConfiguration();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kvadrella"));
    QApplication::setApplicationDisplayName(kTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral(KV_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    kv::installFontSubstitutes();

    const kv::CommandLine commandLine = kv::parseCommandLine(QApplication::arguments());
    kv::AppContext app;
    app.folders = kv::gameFoldersFor(commandLine);
    settleLeftovers(instanceLock, app.folders);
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

    fontConfiguration.join(); // the screens measure their texts from here on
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
