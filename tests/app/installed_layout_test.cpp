// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up of an installed game: the program's files in a read-only share folder, each
// user's files in the user's own folders.
#include "shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

QByteArray readAll(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Folders and hidden files count too: the layout must leave nothing behind unseen.
QStringList entriesBelow(const QString& folder) {
    return filesBelow(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

class InstalledLayoutTest : public ShellTest {
protected:
    InstalledLayoutTest() { useHome(ann); }

    void useHome(const QTemporaryDir& home) {
        app.folders = GameFolders::installed(programFolder.path().toStdString(),
                                             {home.path().toStdString(), "", ""});
    }
    fs::path inHome(const QTemporaryDir& home, const char* relative) const {
        return fs::path(home.path().toStdString()) / relative;
    }

    QTemporaryDir ann;
    QTemporaryDir bob;
};

TEST_F(InstalledLayoutTest, TheFirstStartMakesTheUsersFoldersAndWritesNothingElse) {
    // Nothing is copied: the default settings are written and the folders made, all under the
    // user's XDG folders; the program's folder is left as it was.
    writeBase("main.vbf");
    writePictureArchive();
    const QStringList programFiles = entriesBelow(programFolder.path());
    ASSERT_TRUE(start());
    menu().endLogo();
    menu().activate();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(entriesBelow(programFolder.path()), programFiles);
    EXPECT_EQ(entriesBelow(ann.path()),
              QStringList({".config", ".config/kvadrella", ".config/kvadrella/option.ini", ".local",
                           ".local/share", ".local/share/kvadrella", ".local/share/kvadrella/data",
                           ".local/share/kvadrella/players"}));
    EXPECT_EQ(readAll(inHome(ann, ".config/kvadrella/option.ini")),
              QByteArray::fromStdString(std::string(kDefaultSettingsFile)));

    ASSERT_TRUE(std::holds_alternative<std::size_t>(app.players->create("Ann", "")));
    EXPECT_TRUE(fs::exists(inHome(ann, ".local/share/kvadrella/players/Ann.ply")));
    EXPECT_EQ(app.folders.presentFolder(), inHome(ann, ".local/share/kvadrella/data"));
}

TEST_F(InstalledLayoutTest, TheUsersBasesCountWithTheProgramsAndADamagedOneIsLeftOut) {
    // The user's base named like the program's counts too; a damaged one is named by its path
    // and left out, and the game goes on.
    writeBase("main.vbf", 1);
    writeBase("larger.vbf", 2);
    writePictureArchive();
    const fs::path userData = inHome(ann, ".local/share/kvadrella/data");
    fs::create_directories(userData);
    fs::rename(programPath("data/larger.vbf").toStdString(), userData / "main.vbf");
    QFile broken(QString::fromStdString((userData / "bought.vbf").string()));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no base");
    broken.close();

    ASSERT_TRUE(start());
    EXPECT_EQ(dialogs.messages,
              QStringList({QString::fromStdString(leftOutBaseMessage(userData / "bought.vbf"))}));
    EXPECT_EQ(menu().statusLabel->text(), QStringLiteral("Сейчас в базе 45 вопросов."));
    const fs::path programData = programPath("data").toStdString();
    EXPECT_EQ(app.updates, (std::vector<BaseFile>{{programData / "main.vbf", false},
                                                  {userData / "main.vbf", true}}));
}

TEST_F(InstalledLayoutTest, EachUserHasTheirOwnPlayersAndSettings) {
    writeBase("main.vbf");
    writePictureArchive();
    ASSERT_TRUE(start());
    menu().activate();
    ASSERT_TRUE(std::holds_alternative<std::size_t>(app.players->create("Ann", "")));
    QFile annSettings(QString::fromStdString(inHome(ann, ".config/kvadrella/option.ini").string()));
    ASSERT_TRUE(annSettings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    annSettings.write("[Game]\r\nScale=120\r\nAutoScale=1\r\n");
    annSettings.close();

    useHome(bob);
    ASSERT_TRUE(start());
    menu().activate();
    EXPECT_EQ(app.players->count(), 0u);
    EXPECT_EQ(app.settings.Scale, 100);
    EXPECT_EQ(readAll(inHome(bob, ".config/kvadrella/option.ini")),
              QByteArray::fromStdString(std::string(kDefaultSettingsFile)));

    // Ann's next start reads her own settings, and the scale she keeps goes to her file.
    useHome(ann);
    dialogs.answers = {true};
    ASSERT_TRUE(start());
    menu().activate();
    EXPECT_EQ(app.players->names(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(readAll(inHome(ann, ".config/kvadrella/option.ini")),
              "[Game]\r\nScale=100\r\nAutoScale=1\r\n");
}

TEST_F(InstalledLayoutTest, AUserFolderThatCannotBeMadeIsToldAndTheGameRuns) {
    writeBase("main.vbf");
    writePictureArchive();
    QFile blocker(QString::fromStdString(inHome(ann, ".local").string()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(start());
    EXPECT_EQ(dialogs.messages, QStringList({QString::fromStdString(userFolderMessage(
                                                 inHome(ann, ".local/share/kvadrella/players"))),
                                             QString::fromStdString(userFolderMessage(
                                                 inHome(ann, ".local/share/kvadrella/data")))}));
    EXPECT_TRUE(fs::exists(inHome(ann, ".config/kvadrella/option.ini")));
}

} // namespace
} // namespace kv::test
