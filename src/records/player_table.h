// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/file_io.h"
#include "records/player_file.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kv {

// Why a name nobody in the table has cannot become a new player.
enum class NewNameRefusal {
    None,
    Unstorable,     // characters a file name cannot hold
    TooLong,        // the player's file (or its temporary twin) would exceed the file system's
                    // limit for a name
    UnreadableFile, // a file of that name is there but was not loaded: damaged or unreadable;
                    // it is never overwritten
    TableFull,      // kCapacity players already
};

// The accounts of the players folder, addressed by index 1 .. count() in the order of the file
// names (decision: case-insensitive name order); new players are appended. Every change is
// written to the player's file at once. The screens read and change accounts only through it.
class PlayerTable {
public:
    static constexpr std::size_t kCapacity = 1000;

    // The player files are written through files (tests make its steps fail).
    explicit PlayerTable(std::filesystem::path playersFolder,
                         FileOperations& files = systemFileOperations());

    // Reads every valid player file, in name order, up to kCapacity players. Files that are not
    // valid player files, or cannot be read, are left out and left untouched. Replaces what the
    // table held. The players folder is never created.
    void loadPlayers();
    // The files (UTF-8 names) the last loadPlayers left out as not valid or not readable.
    const std::vector<std::string>& filesLeftOut() const { return leftOut_; }

    std::size_t count() const { return entries_.size(); }
    const PlayerRecord& at(std::size_t index) const; // 1 .. count()
    // The index of the player named name exactly (letter case included), if any.
    std::optional<std::size_t> find(std::string_view name) const;
    std::vector<std::string> names() const; // in table order

    // Whether name, which nobody in the table has, may become a new player's. The players
    // folder is looked at now: a file that appeared or was left out at loading counts.
    NewNameRefusal refusalForNewName(std::string_view name) const;

    // Appends a player with Games = 27 (the game being started counts) and Money = 26 and
    // saves it; name must not be in the table yet. On refusal (see refusalForNewName) nothing
    // is written. A player whose file could not be written is still created, for this run;
    // saveError (when given) then holds the reason and is emptied otherwise.
    std::variant<std::size_t, NewNameRefusal> create(std::string name, std::string password,
                                                     std::string* saveError = nullptr);

    // A game starts: Games + 1. A game ends: the winnings added. A purchase: the price taken
    // from Money. Each recomputes Rating.
    // Money stops at largestStorableMoney, so that the file always reads back. Each is saved
    // at once; the result is savePlayerFile's.
    bool recordGameStart(std::size_t index, std::string* error = nullptr);
    bool recordWinnings(std::size_t index, std::int32_t roubles, std::string* error = nullptr);
    bool recordPurchase(std::size_t index, std::int32_t price, std::string* error = nullptr);

    // Writes the player's file, replacing it atomically. False (with the reason in error) when
    // it cannot be written or is read-only; the change then stays in memory for this run.
    bool savePlayerFile(std::size_t index, std::string* error = nullptr) const;

private:
    struct Entry {
        PlayerRecord player;
        std::string fileName; // UTF-8, as found on disk or made from the name
    };

    Entry& entry(std::size_t index);
    std::filesystem::path playersFolder_;
    FileOperations* files_;
    std::vector<Entry> entries_;
    std::vector<std::string> leftOut_;
};

// Reads one player file; the expected name is the file name without its last four characters.
std::optional<PlayerRecord> loadPlayerFile(const std::filesystem::path& playerFile);

// The players' names in name order (as their files are listed), for the sign-in lists.
std::vector<std::string> namesInNameOrder(const PlayerTable& table);

// What every screen shows (UTF-8) when a player's file could not be written.
inline constexpr std::string_view kPlayerSaveFailedText =
    "Не удалось сохранить данные игрока. Проверьте, что папка игроков доступна для записи.";

} // namespace kv
