// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"
#include "tool_support.h"

#include "data/file_io.h"
#include "data/text_encoding.h"
#include "records/player_table.h"
#include "records/rating.h"

#include <iostream>
#include <optional>

namespace kv::tool {
namespace {

// The table of a players folder; nothing (the reason on stderr) when the folder cannot be
// listed, which the program would take for an empty one.
std::optional<PlayerTable> loadedTable(std::string_view command, const std::string& folder) {
    // A listing error is printed via failure() and gives nothing, so only a listable folder is
    // loaded.
    if (const std::error_code error = folderListError(folder)) {
        failure(command, folder + ": " + error.message());
        return std::nullopt;
    }
    PlayerTable table(folder);
    table.loadplyinfo();
    return table;
}

int runPlayers(const std::vector<std::string>& args) {
    const auto parsed = parseArguments("players", args, {}, 1, 1);
    if (!parsed) return 2;
    const auto loaded = loadedTable("players", parsed->positional[0]);
    if (!loaded) return 1;
    const PlayerTable& table = *loaded;
    // Table indices run from 1 to count(), and that index is what is printed.
    for (std::size_t index = 1; index <= table.count(); ++index) {
        const PlayerRecord& p = table.at(index);
        // Games and Money are printed without PlayerValueBias; Money is widened to std::int64_t
        // first, so the difference is taken in a signed 64-bit type.
        std::cout << index << "\t" << cp1251ToUtf8(p.Name) << "\t" << p.Games - PlayerValueBias
                  << "\t" << std::int64_t{p.Money} - PlayerValueBias << "\t" << p.Rating << "\n";
    }
    return 0;
}

int runRating(const std::vector<std::string>& args) {
    const auto parsed = parseArguments("rating", args, {}, 1, 1);
    if (!parsed) return 2;
    // Same loading as "players", so an unlistable folder exits with 1 here too.
    const auto loaded = loadedTable("rating", parsed->positional[0]);
    if (!loaded) return 1;
    const PlayerTable& table = *loaded;
    std::size_t row = 0;
    // bestPlayers gives table indices in screen order; row numbers the printed lines from 1.
    for (const std::size_t index : bestPlayers(table)) {
        const PlayerRecord& p = table.at(index);
        // Only the rating column differs from "players": it is formatted by ratingText.
        std::cout << ++row << "\t" << cp1251ToUtf8(p.Name) << "\t" << p.Games - PlayerValueBias
                  << "\t" << std::int64_t{p.Money} - PlayerValueBias << "\t" << ratingText(p.Rating)
                  << "\n";
    }
    return 0;
}

} // namespace

Command playersCommand() {
    return {
        "players",
        "list the player table",
        "Usage: kvadrella-tool players PLAYERS_DIR\n"
        "Loads the player files of PLAYERS_DIR as the program does (name order, invalid files\n"
        "left out, at most 1000) and prints one line per player in table order: index, name,\n"
        "games, money (both without the bias of 26) and rating, tab-separated. Exits with 1\n"
        "when PLAYERS_DIR cannot be listed.\n",
        runPlayers,
    };
}

Command ratingCommand() {
    return {
        "rating",
        "show the rating screen's rows",
        "Usage: kvadrella-tool rating PLAYERS_DIR\n"
        "Prints the rating screen's rows (the twelve best players, highest rating first, ties\n"
        "in table order): row, name, games, money and the rating as the screen writes it\n"
        "(rating / 10000 with three decimals), tab-separated. Exits with 1 when PLAYERS_DIR\n"
        "cannot be listed.\n",
        runRating,
    };
}

} // namespace kv::tool
