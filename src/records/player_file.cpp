// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/player_file.h"

#include "data/decimal_text.h"
#include "data/field_cipher.h"
#include "data/text_encoding.h"

#include <algorithm>
#include <limits>

namespace kv {
namespace {

// Turns a PlayerRecord into the bytes of its file and back. encodePlayerFile enciphers each field
// with a key built from the player's name. decodePlayerFile walks the same fields by fixed lengths
// and deciphers them with the same keys. It refuses the file unless the name, numbers, check sum,
// line break and both password copies agree. The key phrases, the number width and the CR LF are
// shared by both directions, so changing any of them makes files written before unreadable. The
// rest decides which names can become file names and derives a player's rating.
constexpr std::string_view kRecordKeyPhrase = "Who can win the jackpot?";
constexpr std::string_view kPasswordKeyPhrase = // «Кто дойдёт до самой вершины?» in Windows-1251
    "\xCA\xF2\xEE \xE4\xEE\xE9\xE4\xB8\xF2 \xE4\xEE \xF1\xE0\xEC\xEE\xE9 "
    "\xE2\xE5\xF0\xF8\xE8\xED\xFB?";
// Every number field is exactly this many characters wide; padded supplies the leading zeros.
constexpr std::size_t kNumberWidth = 15;
constexpr std::string_view kLineBreak = "\r\n";
// Three numbers and the line break: size = name + 47 + 2 * password.
constexpr std::size_t kFixedBytes = 3 * kNumberWidth + kLineBreak.size();

// Key for the name, the three numbers and the first password copy; it contains the name, so a file
// deciphers only under the name it was written for.
std::string recordKey(std::string_view name) {
    return std::string(name) + ".ply" + std::string(kRecordKeyPhrase);
}

std::string passwordKey(std::string_view name) {
    return std::string(name) + std::string(kPasswordKeyPhrase);
}

// Zero-fills on the left up to kNumberWidth: 27 becomes "000000000000027".
std::string padded(std::int64_t value) {
    std::string digits = std::to_string(value);
    if (digits.size() < kNumberWidth) digits.insert(0, kNumberWidth - digits.size(), '0');
    return digits;
}

} // namespace

// Games plus this result is exactly INT32_MAX, so the check field Games + Money stays within 32
// bits; Games 27 allows at most 2147483620.
std::int32_t largestStorableMoney(std::uint16_t games) {
    return std::numeric_limits<std::int32_t>::max() - games;
}

// Both values carry the bias, so it is taken off each first: Games 30 and Money 426 give 400 / 4 =
// 100. The clamp keeps a quotient from a game count below the bias, such as a divisor of -1,
// within 32 bits.
std::int32_t ratingOf(std::uint16_t games, std::int32_t money) {
    const std::int64_t played = std::int64_t{games} - PlayerValueBias;
    if (played == 0) return 0;
    const std::int64_t rating = (std::int64_t{money} - PlayerValueBias) / played;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(rating, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

std::string encodePlayerFile(const PlayerRecord& player) {
    const std::string key = recordKey(player.Name);
    std::string bytes = shifr(player.Name, key);
    // The third number is the check field, summed in 64 bits so that Games + Money cannot overflow
    // before it is written.
    for (const std::int64_t value : {std::int64_t{player.Games}, std::int64_t{player.Money},
                                     std::int64_t{player.Games} + player.Money}) {
        bytes += shifr(padded(value), key);
    }
    bytes += shifr(player.Password, key);
    // The line break is written unenciphered between the two password copies, and the reader
    // expects it at exactly this offset.
    bytes += kLineBreak;
    bytes += shifr(player.Password, passwordKey(player.Name));
    return bytes;
}

std::optional<PlayerRecord> decodePlayerFile(std::string_view expectedName,
                                             std::string_view fileBytes) {
    const std::size_t nameLength = expectedName.size();
    // The size must leave room for the name and the fixed 47 bytes, and the remainder must split
    // into two equal passwords. A 4-byte name in a 61-byte file leaves 10 bytes, so the password
    // is 5 bytes.
    if (expectedName.empty() || fileBytes.size() < nameLength + kFixedBytes ||
        (fileBytes.size() - nameLength - kFixedBytes) % 2 != 0) {
        return std::nullopt;
    }
    const std::size_t passwordLength = (fileBytes.size() - nameLength - kFixedBytes) / 2;
    const std::string key = recordKey(expectedName);
    std::size_t pos = 0;
    // Deciphers the next length bytes with fieldKey and advances pos; the size checks above keep
    // every read inside fileBytes.
    const auto field = [&](std::size_t length, std::string_view fieldKey) {
        const std::string plain = code(fileBytes.substr(pos, length), fieldKey);
        pos += length;
        return plain;
    };

    PlayerRecord player;
    player.Name = field(nameLength, key);
    // The deciphered name must equal the name taken from the file name before any number is read.
    if (player.Name != expectedName) return std::nullopt;
    const auto games = parseDecimal(field(kNumberWidth, key));
    const auto money = parseDecimal(field(kNumberWidth, key));
    const auto check = parseDecimal(field(kNumberWidth, key));
    player.Password = field(passwordLength, key);
    const bool lineBreak = fileBytes.substr(pos, kLineBreak.size()) == kLineBreak;
    pos += kLineBreak.size();
    const std::string passwordCopy = field(passwordLength, passwordKey(expectedName));
    if (!games || !money || !check || !lineBreak || passwordCopy != player.Password)
        return std::nullopt;

    // The count is cut to 16 bits before the check, so a stored count that does not fit 16 bits no
    // longer matches the check value.
    player.Games = static_cast<std::uint16_t>(*games);
    player.Money = *money;
    if (*check != std::int64_t{player.Games} + player.Money) return std::nullopt;
    player.Rating = ratingOf(player.Games, player.Money);
    return player;
}

// Besides control bytes, DEL and both slash kinds, byte 0x98 is refused. The length limit is
// applied to the UTF-8 file name, since that is what is written to disk.
bool isStorablePlayerName(std::string_view name) {
    // A file name holds at most 255 bytes; the player's file name must fit.
    constexpr std::size_t kMaxFileNameBytes = 255;
    if (name.empty() || name == "." || name == "..") return false;
    if (playerFileName(name).size() > kMaxFileNameBytes) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 32 || b == 127 || b == 0x98 || c == '/' || c == '\\';
    });
}

// The name is held as Windows-1251 bytes but named on disk in UTF-8; loadPlayerFile reverses this
// by dropping the last four characters and converting back.
std::string playerFileName(std::string_view name) {
    return cp1251ToUtf8(name) + ".ply";
}

} // namespace kv
