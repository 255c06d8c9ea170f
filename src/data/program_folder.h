// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Name order of the program's listings (question bases, players, and so the rating's ties):
// alphabetical ignoring letter case, Latin A-Z, then Cyrillic А-Я with Ё right after Е, other
// characters by code. Names that differ only in case fall back to their bytes, so the order
// is total. Names are UTF-8.
bool nameLessIgnoringCase(std::string_view a, std::string_view b);
bool nameEqualsIgnoringCase(std::string_view a, std::string_view b);

// The files of folder whose name ends in extension (".vbf", compared ignoring case), in name
// order; bare names, no folder. Folders and other non-files are left out, entries that cannot
// be examined are kept. Empty when the folder is missing or unreadable.
std::vector<std::string> listFilesInNameOrder(const std::filesystem::path& folder,
                                              std::string_view extension);

// The entry of folder called name, ignoring letter case: the exact name when it exists, else
// the first matching entry in name order, else folder / name (for a file yet to be created).
std::filesystem::path findIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// The program's folder and its fixed names ("data", "Shop", "players", "option.ini", the
// archives), each looked up ignoring letter case.
class ProgramFolder {
public:
    explicit ProgramFolder(std::filesystem::path root)
        : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // Walks the names one folder level at a time: locate({"data", "Img.vah"}).
    std::filesystem::path locate(std::initializer_list<std::string_view> names) const;

    std::filesystem::path dataFolder() const { return locate({"data"}); }
    std::filesystem::path playersFolder() const { return locate({"players"}); }
    std::filesystem::path shopFolder() const { return locate({"Shop"}); }
    std::filesystem::path settingsFile() const { return locate({"option.ini"}); }

private:
    std::filesystem::path root_;
};

// A path as messages show it, UTF-8.
std::string utf8Path(const std::filesystem::path& path);

} // namespace kv
