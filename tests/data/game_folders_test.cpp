// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/game_folders.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

// Portable, every file is in the program folder, found ignoring case as the program always
// did; nothing is made for the user.
TEST(GameFolders, PortableKeepsEverythingInTheProgramFolder) {
    TempFolder folder;
    folder.write("OPTION.INI", "");
    fs::create_directories(folder / "Players");
    fs::create_directories(folder / "DATA");
    const GameFolders folders = GameFolders::portable(folder.path());
    EXPECT_FALSE(folders.isInstalled());
    EXPECT_EQ(folders.programFolder(), folder.path());
    EXPECT_EQ(folders.settingsFile(), folder / "OPTION.INI");
    EXPECT_EQ(folders.playersFolder(), folder / "Players");
    EXPECT_EQ(folders.baseFolders(), (std::vector<BaseFolder>{{folder / "DATA", false}}));
    EXPECT_EQ(folders.presentFolder(), folder.path());
    EXPECT_TRUE(folders.userFolders().empty());
    EXPECT_TRUE(makeUserFolders(folders).empty());
}

// Installed, the settings go to $XDG_CONFIG_HOME/kvadrella and the players and the user's
// bases to $XDG_DATA_HOME/kvadrella; a variable that is unset, empty or relative gives way to
// the default under the home folder.
TEST(GameFolders, InstalledPlacesTheUsersFilesByTheXdgVariables) {
    struct Row {
        const char* name;
        UserEnvironment user;
        fs::path config;
        fs::path data;
    } rows[] = {
        {"defaults", {"/home/ann", "", ""}, "/home/ann/.config", "/home/ann/.local/share"},
        {"absolute", {"/home/ann", "/cfg", "/var/d"}, "/cfg", "/var/d"},
        {"relative", {"/home/ann", "cfg", "./d"}, "/home/ann/.config", "/home/ann/.local/share"},
        {"config only", {"/home/bob", "/x/conf", ""}, "/x/conf", "/home/bob/.local/share"},
    };
    for (const Row& row : rows) {
        const GameFolders folders = GameFolders::installed("/usr/share/kvadrella", row.user);
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(folders.isInstalled());
        EXPECT_EQ(folders.programFolder(), "/usr/share/kvadrella");
        EXPECT_EQ(folders.settingsFile(), row.config / "kvadrella/option.ini");
        EXPECT_EQ(folders.playersFolder(), row.data / "kvadrella/players");
        EXPECT_EQ(folders.baseFolders(),
                  (std::vector<BaseFolder>{{"/usr/share/kvadrella/data", false},
                                           {row.data / "kvadrella/data", true}}));
        EXPECT_EQ(folders.presentFolder(), row.data / "kvadrella/data");
        EXPECT_EQ(folders.userFolders(),
                  (std::vector<fs::path>{row.config / "kvadrella", row.data / "kvadrella/players",
                                         row.data / "kvadrella/data"}));
    }
}

// --dir first, then the installed share folder where the installation puts it relative to the
// executable, then the executable's own folder.
TEST(GameFolders, LookupOrder) {
    TempFolder root;
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/kvadrella/data");
    fs::create_directories(root / "build/game/data");
    const UserEnvironment user{"/home/ann", "", ""};

    const GameFolders installed =
        findGameFolders({std::nullopt, root / "usr/bin", "../share/kvadrella", user});
    EXPECT_TRUE(installed.isInstalled());
    EXPECT_EQ(installed.programFolder(), root / "usr/share/kvadrella");
    EXPECT_EQ(installed.settingsFile(), "/home/ann/.config/kvadrella/option.ini");

    const GameFolders dir =
        findGameFolders({root / "elsewhere", root / "usr/bin", "../share/kvadrella", user});
    EXPECT_FALSE(dir.isInstalled());
    EXPECT_EQ(dir.programFolder(), root / "elsewhere");

    const GameFolders build =
        findGameFolders({std::nullopt, root / "build/game", "../share/kvadrella", user});
    EXPECT_FALSE(build.isInstalled());
    EXPECT_EQ(build.programFolder(), root / "build/game");
    EXPECT_EQ(build.settingsFile(), root / "build/game/option.ini");
}

// The user's folders are made with their missing parents, for their owner only; folders that
// are there keep their modes; a folder that cannot be made is named.
TEST(GameFolders, MakesTheUsersFoldersForTheOwnerOnly) {
    TempFolder home;
    fs::create_directories(home / ".config");
    fs::permissions(home / ".config", fs::perms(0755));
    const GameFolders folders =
        GameFolders::installed("/usr/share/kvadrella", {home.path(), "", ""});
    EXPECT_TRUE(makeUserFolders(folders).empty());
    for (const fs::path& made :
         {home / ".config/kvadrella", home / ".local", home / ".local/share",
          home / ".local/share/kvadrella", home / ".local/share/kvadrella/players",
          home / ".local/share/kvadrella/data"}) {
        ASSERT_TRUE(fs::is_directory(made)) << made;
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
    EXPECT_EQ(fs::status(home / ".config").permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_TRUE(makeUserFolders(folders).empty()) << "a second start finds them";

    TempFolder blocked;
    blocked.write(".local/share", "a file where a folder belongs");
    const GameFolders stuck =
        GameFolders::installed("/usr/share/kvadrella", {blocked.path(), "", ""});
    EXPECT_EQ(makeUserFolders(stuck),
              (std::vector<fs::path>{blocked / ".local/share/kvadrella/players",
                                     blocked / ".local/share/kvadrella/data"}));
    EXPECT_TRUE(fs::is_directory(blocked / ".config/kvadrella"));
    EXPECT_EQ(userFolderMessage("/home/ann/.config/kvadrella"),
              "Не удаётся создать папку /home/ann/.config/kvadrella! Игроки и настройки не будут "
              "сохранены.");
}

} // namespace
} // namespace kv
