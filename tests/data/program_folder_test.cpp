// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/file_io.h"
#include "data/program_folder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv {
namespace {

// Latin A-Z ignoring case, then Cyrillic А-Я with Ё after Е, others by code.
TEST(ProgramFolder, NameOrderIgnoresCase) {
    std::vector<std::string> names = {"Яна.ply",   "B.vbf", "ёж.ply",  "a.vbf",   "Жанна.ply",
                                      "елена.ply", "1.vbf", "Ann.ply", "ann.ply", "_x.ply"};
    std::sort(names.begin(), names.end(), nameLessIgnoringCase);
    // Names equal but for case are ordered by their bytes, so the order is total.
    EXPECT_EQ(names,
              (std::vector<std::string>{"1.vbf", "a.vbf", "Ann.ply", "ann.ply", "B.vbf", "_x.ply",
                                        "елена.ply", "ёж.ply", "Жанна.ply", "Яна.ply"}));
    EXPECT_TRUE(nameEqualsIgnoringCase("ОПЦИИ.ini", "опции.INI"));
    EXPECT_TRUE(nameEqualsIgnoringCase("Ёлка", "ёлка"));
}

TEST(ProgramFolder, ListsMatchingFilesInNameOrder) {
    TempFolder folder;
    for (const char* name : {"b.vbf", "A.VBF", "c.txt", "Ё.vbf", "vbf"})
        folder.write(name, "x");
    std::filesystem::create_directories(folder.path() / "d.vbf");
    EXPECT_EQ(listFilesInNameOrder(folder.path(), ".vbf"),
              (std::vector<std::string>{"A.VBF", "b.vbf", "Ё.vbf"}));
    EXPECT_TRUE(listFilesInNameOrder(folder.path() / "missing", ".vbf").empty());
}

TEST(ProgramFolder, EntriesThatCannotBeExaminedStayListed) {
    // A base that leads to itself is listed, so that reading it fails and says so.
    TempFolder folder;
    folder.write("a.vbf", "x");
    std::filesystem::create_symlink("b.vbf", folder.path() / "b.vbf");
    std::filesystem::create_symlink("gone.vbf", folder.path() / "c.vbf");
    EXPECT_EQ(listFilesInNameOrder(folder.path(), ".vbf"),
              (std::vector<std::string>{"a.vbf", "b.vbf", "c.vbf"}));
}

// What cannot be read is told apart from what is missing, and nothing throws.
TEST(ProgramFolder, ReadingAndListingErrors) {
    namespace fs = std::filesystem;
    TempFolder folder;
    folder.write("file", "x");
    fs::create_directory(folder.path() / "folder");
    fs::create_symlink("loop", folder.path() / "loop");
    fs::create_symlink("nothing", folder.path() / "dangling");
    enum Verdict { Fine, Missing, Unreadable };
    const struct {
        const char* path;
        Verdict asFile;
        Verdict asFolder;
    } rows[] = {
        {"file", Fine, Unreadable},       {"folder", Unreadable, Fine},
        {"missing", Missing, Missing},    {"dangling", Missing, Missing},
        {"loop", Unreadable, Unreadable}, {"loop/below", Unreadable, Unreadable},
        {"file/below", Missing, Missing},
    };
    const auto verdict = [](const std::error_code& error) {
        return !error ? Fine : isMissing(error) ? Missing : Unreadable;
    };
    for (const auto& row : rows) {
        EXPECT_EQ(verdict(fileReadError(folder / row.path)), row.asFile) << row.path;
        EXPECT_EQ(verdict(folderListError(folder / row.path)), row.asFolder) << row.path;
    }
}

// The program's fixed names are found whatever their case on disk.
TEST(ProgramFolder, FixedNamesAreFoundIgnoringCase) {
    TempFolder folder;
    folder.write("Data/IMG.vah", "x");
    folder.write("PLAYERS/Ann.ply", "x");
    const ProgramFolder program(folder.path());
    EXPECT_EQ(program.dataFolder(), folder.path() / "Data");
    EXPECT_EQ(program.locate({"data", "Img.vah"}), folder.path() / "Data" / "IMG.vah");
    EXPECT_EQ(program.playersFolder(), folder.path() / "PLAYERS");
    EXPECT_EQ(program.shopFolder(), folder.path() / "Shop") << "missing: the given name";
    EXPECT_EQ(program.settingsFile(), folder.path() / "option.ini");
}

} // namespace
} // namespace kv
