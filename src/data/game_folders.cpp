// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/game_folders.h"

#include "data/program_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameName = "kvadrella";

// An XDG variable counts only when it holds an absolute path; otherwise the default under
// the home folder applies.
fs::path xdgFolder(const std::string& variable, const std::string& home, const fs::path& fallback) {
    const fs::path named(variable);
    if (!variable.empty() && named.is_absolute()) return named;
    return fs::path(home) / fallback;
}

// Makes folder and its missing parents, each made one for its owner only.
bool makeFolderForOwner(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    if (folder.has_relative_path() && folder.parent_path() != folder &&
        !makeFolderForOwner(folder.parent_path())) {
        return false;
    }
    if (!fs::create_directory(folder, ec)) return fs::is_directory(folder, ec);
    fs::permissions(folder, fs::perms::owner_all, ec);
    return !ec;
}

} // namespace

GameFolders GameFolders::portable(fs::path programFolder) {
    GameFolders folders;
    folders.programFolder_ = std::move(programFolder);
    return folders;
}

GameFolders GameFolders::installed(fs::path shareFolder, const UserEnvironment& user) {
    GameFolders folders;
    folders.programFolder_ = std::move(shareFolder);
    folders.configFolder_ = xdgFolder(user.xdgConfigHome, user.home, ".config") / kGameName;
    folders.dataFolder_ = xdgFolder(user.xdgDataHome, user.home, ".local/share") / kGameName;
    return folders;
}

fs::path GameFolders::settingsFile() const {
    if (isInstalled()) return configFolder_ / "option.ini";
    return ProgramFolder(programFolder_).settingsFile();
}

fs::path GameFolders::playersFolder() const {
    if (isInstalled()) return dataFolder_ / "players";
    return ProgramFolder(programFolder_).playersFolder();
}

std::vector<BaseFolder> GameFolders::baseFolders() const {
    std::vector<BaseFolder> folders = {{ProgramFolder(programFolder_).dataFolder(), false}};
    if (isInstalled()) folders.push_back({dataFolder_ / "data", true});
    return folders;
}

fs::path GameFolders::presentFolder() const {
    return isInstalled() ? dataFolder_ / "data" : programFolder_;
}

std::vector<fs::path> GameFolders::userFolders() const {
    if (!isInstalled()) return {};
    return {configFolder_, dataFolder_ / "players", dataFolder_ / "data"};
}

GameFolders findGameFolders(const FolderLookup& lookup) {
    if (lookup.dirOption) return GameFolders::portable(*lookup.dirOption);
    const fs::path share =
        (lookup.executableFolder / lookup.shareFromExecutable).lexically_normal();
    std::error_code ec;
    if (!lookup.shareFromExecutable.empty() && fs::is_directory(share, ec))
        return GameFolders::installed(share, lookup.user);
    return GameFolders::portable(lookup.executableFolder);
}

std::string userFolderMessage(const fs::path& folder) {
    return "Не удаётся создать папку " + utf8Path(folder) +
           "! Игроки и настройки не будут сохранены.";
}

std::vector<fs::path> makeUserFolders(const GameFolders& folders) {
    std::vector<fs::path> failed;
    for (const fs::path& folder : folders.userFolders()) {
        if (!makeFolderForOwner(folder)) failed.push_back(folder);
    }
    return failed;
}

} // namespace kv
