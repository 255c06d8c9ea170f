// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the display scale test: a desktop that scales by 2, made before the application
// object as a desktop session would, then the game's own preparation of the display.
// KV_TEST_DESKTOP names the desktop: "scale-factor" (QT_SCALE_FACTOR=2) or "hidpi-screen" (an
// offscreen screen of 192 dpi, which Qt turns into a device pixel ratio of 2).
#include "app/launch.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("SDL_AUDIODRIVER", "dummy");
    const QByteArray desktop = qgetenv("KV_TEST_DESKTOP");
    QTemporaryDir configFolder;
    if (desktop == "hidpi-screen") {
        const QString config = configFolder.filePath(QStringLiteral("screens.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(R"({"screens": [{"name": "hidpi", "x": 0, "y": 0, "width": 2560,)"
                   R"( "height": 1600, "logicalDpi": 192, "logicalBaseDpi": 96}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_SCALE_FACTOR", "2");
    }
    kv::prepareDisplayEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
