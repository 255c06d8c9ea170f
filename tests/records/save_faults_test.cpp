// SPDX-License-Identifier: GPL-3.0-or-later
// The saves of player files and option.ini under a full disk, short writes and a process killed
// at every step: afterwards the file is the old version or the new one, whole, and the next
// start removes what a killed save left beside it.
#include "data/file_io.h"
#include "data/game_folders.h"
#include "data/settings.h"
#include "faulty_file_operations.h"
#include "records/player_table.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>

namespace kv {
namespace {

namespace fs = std::filesystem;
const fs::path kHandMade = fs::path(KV_TEST_DATA) / "players";
const std::vector<SettingValue> kScale = {{"Game", "Scale", 120}};

// One writer of the game: the file it replaces (below a portable program folder), the file's
// content before and after, and the save through the given file operations.
struct Writer {
    const char* what;
    fs::path file;
    std::optional<std::string> before; // nothing: the save creates the file
    std::string after;
    std::function<bool(const fs::path& programFolder, FileOperations&, std::string* error)> save;
    bool saysWhy = true; // the default option.ini is written silently: its reader has defaults
};

PlayerRecord ann() {
    return *decodePlayerFile("Ann", *readFileBytes(kHandMade / "Ann.ply"));
}

std::vector<Writer> writers() {
    PlayerRecord richer = ann();
    richer.Money += 100;
    const PlayerRecord newcomer{"Eve", "pw", PlayerValueBias + 1, PlayerValueBias, 0};
    return {
        {"winnings booked to a player file", "players/Ann.ply", encodePlayerFile(ann()),
         encodePlayerFile(richer),
         [](const fs::path& program, FileOperations& files, std::string* error) {
             PlayerTable table(program / "players", files);
             table.loadPlayers();
             const std::size_t index = *table.find("Ann");
             const bool saved = table.recordWinnings(index, 100, error);
             EXPECT_EQ(table.at(index).Money, ann().Money + 100) << "kept in memory";
             return saved;
         }},
        {"a new player's first file", "players/Eve.ply", std::nullopt, encodePlayerFile(newcomer),
         [](const fs::path& program, FileOperations& files, std::string* error) {
             PlayerTable table(program / "players", files);
             table.loadPlayers();
             const auto created = table.create("Eve", "pw", error);
             EXPECT_TRUE(std::holds_alternative<std::size_t>(created)) << "created all the same";
             return error->empty();
         }},
        {"a setting stored in option.ini", "option.ini", std::string(kDefaultSettingsFile),
         replaceSettingValues(kDefaultSettingsFile, kScale),
         [](const fs::path& program, FileOperations& files, std::string* error) {
             return writeSettingValues(program / "option.ini", kScale, error, files) ==
                    SettingsWrite::Written;
         }},
        {"the default option.ini", "option.ini", std::nullopt, std::string(kDefaultSettingsFile),
         [](const fs::path& program, FileOperations& files, std::string*) {
             writeDefaultSettingsIfMissing(program / "option.ini", files);
             return fs::exists(program / "option.ini");
         },
         false},
    };
}

// A program folder holding the writer's file as it was before the save.
void prepare(const TempFolder& program, const Writer& writer) {
    fs::create_directories(program / "players");
    if (writer.before) program.write(writer.file, *writer.before);
}

std::optional<std::string> contentOf(const fs::path& file) {
    if (!fs::exists(file)) return std::nullopt;
    return readFileBytes(file);
}

// Every file below the program folder, relative.
std::vector<std::string> filesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> expectedFiles(const Writer& writer, bool present) {
    if (!present) return {};
    return {writer.file.string()};
}

const char* stepName(FileStep step) {
    static const char* const names[] = {"create", "write", "flush", "close", "rename"};
    return names[static_cast<int>(step)];
}

constexpr FileStep kSteps[] = {FileStep::Create, FileStep::Write, FileStep::Flush, FileStep::Close,
                               FileStep::Rename};

// A full disk at any step fails the save and says why; the file stays the old version and no
// temporary is left. A short write is followed by the rest and the save succeeds.
TEST(SaveFaults, AFailedSaveLeavesTheOldFileWholeAndSaysWhy) {
    struct Fault {
        FileStep step;
        StepFault fault;
    };
    std::vector<Fault> faults;
    for (FileStep step : kSteps)
        faults.push_back({step, StepFault::NoSpace});
    faults.push_back({FileStep::Write, StepFault::ShortWrite});
    faults.push_back({FileStep::Write, StepFault::ShortWriteNoSpace});

    for (const Writer& writer : writers()) {
        for (const Fault& f : faults) {
            SCOPED_TRACE(std::string(writer.what) + ", " + stepName(f.step) +
                         (f.fault == StepFault::NoSpace      ? ": disk full"
                          : f.fault == StepFault::ShortWrite ? ": short write"
                                                             : ": short write, then disk full"));
            TempFolder program;
            prepare(program, writer);
            FaultyFileOperations files(f.step, f.fault);
            std::string error;
            const bool saved = writer.save(program.path(), files, &error);
            const bool shouldSave = f.fault == StepFault::ShortWrite;
            EXPECT_EQ(saved, shouldSave);
            EXPECT_EQ(contentOf(program / writer.file), shouldSave ? writer.after : writer.before);
            EXPECT_EQ(filesBelow(program.path()),
                      expectedFiles(writer, shouldSave || writer.before.has_value()))
                << "no temporary stays";
            if (!shouldSave && writer.saysWhy) {
                EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
            }
        }
    }
}

// The change that could not be saved stays in memory, and the next save that works writes it.
TEST(SaveFaults, TheNextSaveWritesWhatTheFailedOneCouldNot) {
    TempFolder program;
    fs::create_directories(program / "players");
    program.write("players/Ann.ply", encodePlayerFile(ann()));
    FaultyFileOperations files(FileStep::Rename, StepFault::NoSpace);
    PlayerTable table(program / "players", files);
    table.loadPlayers();
    const std::size_t index = *table.find("Ann");
    EXPECT_FALSE(table.recordWinnings(index, 100));
    EXPECT_FALSE(table.recordGameStart(index));
    files.disarm();
    EXPECT_TRUE(table.savePlayerFile(index));
    PlayerRecord expected = ann();
    expected.Money += 100;
    ++expected.Games;
    EXPECT_EQ(readFileBytes(program / "players/Ann.ply"), encodePlayerFile(expected));
}

// Runs the save in a child process killed at the step; the child's fate.
int killedSave(const Writer& writer, const fs::path& program, FileStep step, StepFault fault) {
    const pid_t child = ::fork();
    if (child == 0) {
        FaultyFileOperations files(step, fault);
        std::string error;
        writer.save(program, files, &error);
        ::_exit(3); // the save outlived its kill
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// A process killed before or after any step leaves the old version or the new one, whole; only
// a kill after the rename leaves the new one. What the killed save left beside the file is
// its temporary, which the clean-up of the next start removes, and nothing else.
TEST(SaveFaults, AKillAtAnyStepLeavesTheOldOrTheNewFileAndALeftoverTheNextStartRemoves) {
    for (const Writer& writer : writers()) {
        for (FileStep step : kSteps) {
            for (StepFault kill : {StepFault::KillBefore, StepFault::KillAfter}) {
                SCOPED_TRACE(std::string(writer.what) + ", killed " +
                             (kill == StepFault::KillBefore ? "before " : "after ") +
                             stepName(step));
                TempFolder program;
                prepare(program, writer);
                const int status = killedSave(writer, program.path(), step, kill);
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

                const bool renamed = step == FileStep::Rename && kill == StepFault::KillAfter;
                EXPECT_EQ(contentOf(program / writer.file),
                          renamed ? std::optional(writer.after) : writer.before);
                const bool temporaryMade =
                    !(step == FileStep::Create && kill == StepFault::KillBefore) && !renamed;
                const std::vector<std::string> whole =
                    expectedFiles(writer, renamed || writer.before.has_value());
                EXPECT_EQ(filesBelow(program.path()).size(),
                          whole.size() + (temporaryMade ? 1 : 0));

                const auto removed = removeInterruptedSaves(GameFolders::portable(program.path()));
                EXPECT_EQ(removed.size(), temporaryMade ? 1u : 0u);
                EXPECT_EQ(filesBelow(program.path()), whole);
            }
        }
    }
}

// The clean-up of the next start takes only the temporaries the writers make, beside option.ini
// and the player files, wherever the layout puts them; look-alikes and other files stay.
TEST(SaveFaults, TheCleanUpRemovesOnlyTheTemporariesOfTheGamesOwnSaves) {
    TempFolder home;
    const GameFolders folders =
        GameFolders::installed(home / "share", {home.path().string(), "", ""});
    ASSERT_TRUE(makeUserFolders(folders).empty());
    const fs::path config = folders.settingsFile().parent_path();
    const fs::path players = folders.playersFolder();
    const std::vector<fs::path> leftovers = {
        config / ".option.ini.tmp-0123abcd-00000000",
        players / ".Ann.ply.tmp-89abcdef-00000007",
        players / ".Мария.ply.tmp-00000000-ffffffff",
    };
    const std::vector<fs::path> kept = {
        config / "option.ini",
        config / ".option.ini.tmp-0123ABCD-00000000", // the writer's digits are lower case
        config / ".option.ini.tmp-0123abc-00000000",  // seven digits
        config / ".option.ini.tmp-0123abcd_00000000",
        config / ".option.ini.tmp-0123abcd-00000000x",
        config / ".other.ini.tmp-0123abcd-00000000",
        config / "option.ini.tmp-0123abcd-00000000", // no leading dot
        players / "Ann.ply",
        players / ".notes.txt.tmp-0123abcd-00000000",
        players / "..ply.tmp-0123abcd-00000000", // no name before ".ply"
        folders.baseFolders().back().folder / ".base.vbf.tmp-0123abcd-00000000",
    };
    for (const fs::path& file : leftovers)
        home.write(fs::relative(file, home.path()), "left");
    for (const fs::path& file : kept)
        home.write(fs::relative(file, home.path()), "kept");
    fs::create_directory(players / ".Bob.ply.tmp-0123abcd-00000000"); // a folder is not one
    fs::create_symlink(players / "Ann.ply", players / ".Eve.ply.tmp-0123abcd-00000000");

    std::vector<fs::path> removed = removeInterruptedSaves(folders);
    std::sort(removed.begin(), removed.end());
    std::vector<fs::path> expected = leftovers;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const fs::path& file : kept)
        EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::is_directory(players / ".Bob.ply.tmp-0123abcd-00000000"));
    EXPECT_TRUE(fs::is_symlink(players / ".Eve.ply.tmp-0123abcd-00000000"));
}

} // namespace
} // namespace kv
