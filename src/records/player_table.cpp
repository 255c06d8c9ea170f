// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/player_table.h"

#include "data/file_io.h"
#include "data/program_folder.h"
#include "data/text_encoding.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kv {
namespace {

// Money changed by change, kept within what the player's file can hold.
std::int32_t storableMoney(const PlayerRecord& player, std::int64_t change) {
    // Keeps the players folder's accounts in memory as entries, each pairing a PlayerRecord with
    // the file name it is stored under, and writes an entry's file after every change. loadPlayers
    // fills the table; at, find and names read it. create, recordGameStart, recordWinnings and
    // recordPurchase change an entry, recompute its rating and call savePlayerFile, which replaces
    // the file through the FileOperations given at construction. Indexes are 1-based, and at and
    // entry throw out_of_range outside 1 .. count(). storableMoney adds in 64 bits and clamps
    // between INT32_MIN and largestStorableMoney, so large winnings or prices cannot overflow.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(player.Money + change, std::numeric_limits<std::int32_t>::min(),
                                 largestStorableMoney(player.Games)));
}

} // namespace

std::optional<PlayerRecord> loadPlayerFile(const std::filesystem::path& playerFile) {
    const std::string fileName = playerFile.filename().string();
    // The name is everything before the last four characters (".ply" for files listed by
    // loadPlayers); a shorter file name leaves no name to recover.
    if (fileName.size() < 4) return std::nullopt;
    // A UTF-8 name with characters outside Windows-1251 does not convert, and the file is skipped.
    const auto name = utf8ToCp1251(std::string_view(fileName).substr(0, fileName.size() - 4));
    if (!name || !isStorablePlayerName(*name)) return std::nullopt;
    const auto bytes = readFileBytes(playerFile);
    if (!bytes) return std::nullopt;
    return decodePlayerFile(*name, *bytes);
}

PlayerTable::PlayerTable(std::filesystem::path playersFolder, FileOperations& files)
    : playersFolder_(std::move(playersFolder))
    , files_(&files) {}

void PlayerTable::loadPlayers() {
    entries_.clear();
    leftOut_.clear();
    // Files come in name order, so the first kCapacity valid ones are kept. Invalid files take no
    // slot but are recorded in leftOut_. Files after the table fills are neither loaded nor listed
    // as left out.
    for (const std::string& fileName : listFilesInNameOrder(playersFolder_, ".ply")) {
        if (entries_.size() == kCapacity) break;
        if (auto player = loadPlayerFile(playersFolder_ / fileName))
            entries_.push_back({std::move(*player), fileName});
        else
            leftOut_.push_back(fileName);
    }
}

const PlayerRecord& PlayerTable::at(std::size_t index) const {
    if (index < 1 || index > entries_.size()) throw std::out_of_range("no such player");
    return entries_[index - 1].player;
}

PlayerTable::Entry& PlayerTable::entry(std::size_t index) {
    if (index < 1 || index > entries_.size()) throw std::out_of_range("no such player");
    return entries_[index - 1];
}

std::optional<std::size_t> PlayerTable::find(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Compares the Windows-1251 bytes exactly, so "Ivan" and "ivan" are two different players.
        if (entries_[i].player.Name == name) return i + 1;
    }
    return std::nullopt;
}

std::vector<std::string> PlayerTable::names() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_)
        names.push_back(e.player.Name);
    return names;
}

NewNameRefusal PlayerTable::refusalForNewName(std::string_view name) const {
    const std::string fileName = playerFileName(name);
    // Length is checked first, against the folder's limit for a replaceable name, so an overlong
    // name reports TooLong even if it also holds refused characters.
    if (fileName.size() > longestReplaceableName(playersFolder_)) return NewNameRefusal::TooLong;
    if (!isStorablePlayerName(name)) return NewNameRefusal::Unstorable;
    // Whatever is there under the name (a damaged file, a folder, a link) is somebody's.
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present. A failed lookup
    // yields a type other than not_found and refuses the name as well.
    const auto existing = std::filesystem::symlink_status(playersFolder_ / fileName, ec);
    if (existing.type() != std::filesystem::file_type::not_found)
        return NewNameRefusal::UnreadableFile;
    // Capacity is checked last, so a full table is reported only for names that would otherwise be
    // accepted.
    if (entries_.size() == kCapacity) return NewNameRefusal::TableFull;
    return NewNameRefusal::None;
}

std::variant<std::size_t, NewNameRefusal>
PlayerTable::create(std::string name, std::string password, std::string* saveError) {
    if (const NewNameRefusal refusal = refusalForNewName(name); refusal != NewNameRefusal::None)
        return refusal;
    PlayerRecord player;
    // Games starts one above the bias because the player's first game is starting; Money stays at
    // the bias, so the rating is 0 / 1 = 0.
    player.Games = PlayerValueBias + 1;
    player.Rating = ratingOf(player.Games, player.Money);
    player.Name = std::move(name);
    player.Password = std::move(password);
    std::string fileName = playerFileName(player.Name);
    entries_.push_back({std::move(player), std::move(fileName)});
    if (saveError) saveError->clear();
    // The result is not checked here: the entry stays in the table even when its file cannot be
    // written, and saveError carries the reason.
    savePlayerFile(entries_.size(), saveError);
    return entries_.size();
}

bool PlayerTable::recordGameStart(std::size_t index, std::string* error) {
    PlayerRecord& player = entry(index).player;
    ++player.Games;
    // Money is clamped again because one more game lowers largestStorableMoney by one; a player at
    // the limit loses one rouble so the check field still fits.
    player.Money = storableMoney(player, 0);
    player.Rating = ratingOf(player.Games, player.Money);
    return savePlayerFile(index, error);
}

bool PlayerTable::recordWinnings(std::size_t index, std::int32_t roubles, std::string* error) {
    PlayerRecord& player = entry(index).player;
    // Negative roubles lower Money; the clamp holds it between INT32_MIN and the storable limit.
    player.Money = storableMoney(player, roubles);
    player.Rating = ratingOf(player.Games, player.Money);
    return savePlayerFile(index, error);
}

bool PlayerTable::recordPurchase(std::size_t index, std::int32_t price, std::string* error) {
    PlayerRecord& player = entry(index).player;
    player.Money = storableMoney(player, -std::int64_t{price});
    // Recomputed at once: the table would otherwise show a rating that the next start, which
    // computes it from the file, no longer shows.
    player.Rating = ratingOf(player.Games, player.Money);
    return savePlayerFile(index, error);
}

bool PlayerTable::savePlayerFile(std::size_t index, std::string* error) const {
    // An invalid index returns false with a reason here instead of throwing as entry does.
    if (index < 1 || index > entries_.size()) {
        if (error) *error = "no such player";
        return false;
    }
    const Entry& e = entries_[index - 1];
    // Uses the entry's own file name, which for loaded players is the name found on disk.
    return replaceFileAtomically(playersFolder_ / e.fileName, encodePlayerFile(e.player), error,
                                 *files_);
}

std::vector<std::string> namesInNameOrder(const PlayerTable& table) {
    std::vector<std::string> names = table.names();
    // Compares the UTF-8 forms ignoring case; stable_sort keeps table order for names that compare
    // equal.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return nameLessIgnoringCase(cp1251ToUtf8(a), cp1251ToUtf8(b));
    });
    return names;
}

} // namespace kv
