// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a player file. The first byte picks how many of the following bytes
// form the expected name. A player read must write a file that reads back as the same player
// (texts with control bytes aside: the cipher cannot carry those, and deciphering is not
// one-to-one, so the bytes written may differ from hand-made ones).
#include "records/player_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nameLength = std::min<std::size_t>(bytes[0] % 16, bytes.size() - 1);
    const std::string_view name = bytes.substr(1, nameLength);
    const std::string_view file = bytes.substr(1 + nameLength);
    const auto player = kv::decodePlayerFile(name, file);
    const auto carried = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) >= 32; });
    };
    if (player && carried(player->Password)) {
        const auto again = kv::decodePlayerFile(name, kv::encodePlayerFile(*player));
        if (!again || *again != *player) std::abort();
    }
    kv::isStorablePlayerName(name);
    return 0;
}
