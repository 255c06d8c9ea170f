// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the game keeps its files, in one of two layouts.
//
// Portable: everything in one program folder (data/, Shop/, players/, option.ini), the
// executable's own folder or the one named by --dir. A build folder runs this way.
//
// Installed: the program's own files (data/, Shop/) in the installed, read-only share folder;
// each user's files in the user's XDG folders: option.ini in $XDG_CONFIG_HOME/kvadrella/,
// players/ and the user's own question bases (data/) in $XDG_DATA_HOME/kvadrella/. The
// question bases are read from both data folders together.

#include "data/question_base.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// The environment that places the user's folders. Empty means unset.
struct UserEnvironment {
    std::string home;
    std::string xdgConfigHome;
    std::string xdgDataHome;
};

class GameFolders {
public:
    static GameFolders portable(std::filesystem::path programFolder);
    static GameFolders installed(std::filesystem::path shareFolder, const UserEnvironment& user);

    bool isInstalled() const { return !configFolder_.empty(); }
    // data/ and Shop/: the bases and archives of the program, the shop's catalogue and
    // presents. Read-only when installed.
    const std::filesystem::path& programFolder() const { return programFolder_; }
    std::filesystem::path settingsFile() const;
    std::filesystem::path playersFolder() const;
    // The folders whose "*.vbf" files are the question bases, the program's first.
    std::vector<BaseFolder> baseFolders() const;
    // Where the shop's folder chooser opens: a place the user may write to.
    std::filesystem::path presentFolder() const;
    // The user's folders that the start-up makes when they are missing (none when portable:
    // a program folder comes with its players folder).
    std::vector<std::filesystem::path> userFolders() const;

private:
    std::filesystem::path programFolder_;
    std::filesystem::path configFolder_; // installed only: $XDG_CONFIG_HOME/kvadrella
    std::filesystem::path dataFolder_;   // installed only: $XDG_DATA_HOME/kvadrella
};

// The lookup order: the folder named by --dir; else, when the installed share folder stands
// where the installation puts it relative to the executable's folder, the installed layout;
// else the executable's folder, portable.
struct FolderLookup {
    std::optional<std::filesystem::path> dirOption;
    std::filesystem::path executableFolder;
    std::filesystem::path shareFromExecutable; // e.g. "../share/kvadrella"
    UserEnvironment user;
};
GameFolders findGameFolders(const FolderLookup& lookup);

// Makes the missing user folders (and their missing parents) for their owner only, as the XDG
// rules ask. The folders that could not be made.
std::vector<std::filesystem::path> makeUserFolders(const GameFolders& folders);
// What the start-up tells about a user folder it could not make (UTF-8).
std::string userFolderMessage(const std::filesystem::path& folder);

} // namespace kv
