// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The platform layer (src/ui) knows no record type; every record header includes this one.
#ifdef KV_PLATFORM_LAYER
#error "records/ headers are not for the platform layer: it knows no record type"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Games and Money carry this bias everywhere: in memory, in the file and in its check field.
inline constexpr std::int32_t PlayerValueBias = 26;

// One account. Texts are Windows-1251 bytes. Rating is roubles won per game, never stored.
struct PlayerRecord {
    std::string Name;
    std::string Password;
    std::uint16_t Games = PlayerValueBias;
    std::int32_t Money = PlayerValueBias;
    std::int32_t Rating = 0;

    bool operator==(const PlayerRecord&) const = default;
};

// The most money a file with this game count can hold: its check field, Games + Money, must
// stay a 32-bit number for the reader to take the file back.
std::int32_t largestStorableMoney(std::uint16_t games);

// (Money - 26) div (Games - 26), truncating toward zero. An account without games (Games = 26,
// which the program never writes but a file may hold) rates 0 instead of dividing by zero.
std::int32_t ratingOf(std::uint16_t games, std::int32_t money);

// The bytes of a player file: the name, Games, Money and their sum (15 digits each) and the
// password, enciphered with Name + ".ply" + "Who can win the jackpot?"; CR LF; the password
// again, enciphered with Name + "Кто дойдёт до самой вершины?".
std::string encodePlayerFile(const PlayerRecord& player);

// Reads a player file whose file name gives expectedName. The file is read by lengths, not as
// lines: the name field is enciphered with the name itself as key, so common Cyrillic letters
// become control bytes (a line feed for «х», 26 for «э»). The password's length follows from
// the size: (size - name length - 47) / 2. Nothing when the file is not this player's valid
// file (name, numbers, check value or the two passwords do not fit). Rating is computed.
std::optional<PlayerRecord> decodePlayerFile(std::string_view expectedName,
                                             std::string_view fileBytes);

// Whether a name can be a player file's name here: not empty, no "/" or "\", no control
// characters, not "." or "..", and short enough for a file name. The name is Windows-1251
// bytes, so a name with characters outside that code page never gets this far.
bool isStorablePlayerName(std::string_view name);

// The player's file name in the players folder: the name in UTF-8 and ".ply".
std::string playerFileName(std::string_view name);

} // namespace kv
