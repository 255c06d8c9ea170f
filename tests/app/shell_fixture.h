// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program folder in a temporary directory, the six screens wired to the test fakes
// (recorded sound, virtual-time pauses, scripted dialogs, a fake display), and helpers that
// write bases, archives and skin bitmaps.

#include "app/app_context.h"
#include "app/menu_screen.h"
#include "app/shell.h"
#include "fake_display_modes.h"
#include "qt_printing.h"
#include "recording_sound_backend.h"
#include "scripted_dialogs.h"
#include "steered_random.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"
#include "virtual_pause.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace kv::test {

// Files of an archive: stored name and content.
using ArchiveFiles = std::vector<std::pair<std::string, QByteArray>>;

// A 24-bit bitmap as the skins are drawn: a white rim, a black body, and a grey corner
// colour (bottom left) that is drawn transparent.
QByteArray skinBitmap(int width, int height);
QByteArray silentWave();
// The colour a label (or a button's caption) writes its text in.
QColor textColour(const QLabel* label);
// The four answers' texts as the game screen shows them, A to D.
QStringList answerTexts(GameScreen& game);
// Every entry below folder that filters admit, relative to it, sorted.
QStringList filesBelow(const QString& folder, QDir::Filters filters = QDir::Files);

class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    QString programPath(const QString& relative) const;
    void writeFile(const QString& relative, const QByteArray& bytes);
    // A question base whose fifteen levels hold `perLevel` questions each.
    void writeBase(const QString& name, int perLevel = 1);
    void writeArchive(const QString& relative, const ArchiveFiles& files);
    // data/Img.vah with every skin of the screens, data/Snd.vah with the given sounds.
    void writePictureArchive();
    // The game screen's skins: answer and question panels, icons, the audience chart.
    static ArchiveFiles gameScreenSkins();
    void writeSoundArchive(const std::vector<std::string>& names);
    // A player file for `games` games and `money` roubles (without the bias), and the account
    // as its file now reads.
    void writePlayer(const QString& name, int games, int money, const QString& password = {});
    PlayerRecord account(const QString& name);

    // Creates the window and runs the whole start-up, its unpacking waited for; true when the
    // program may go on.
    bool start();
    // start(), then the logo ends and the menu shows.
    void startToMenu();

    MenuScreen& menu() { return shell->menu(); }
    QString asset(const QString& name) const { return app.asset(name); }

    QTemporaryDir programFolder;
    QTemporaryDir assetParent;
    AppContext app;
    RecordingSoundBackend backend;
    std::unique_ptr<SoundChannels> sound;
    VirtualPause pause;
    ScriptedDialogs dialogs;
    FakeDisplayModes display;
    SteeredRandom random;
    std::unique_ptr<Shell> shell;
};

} // namespace kv::test
