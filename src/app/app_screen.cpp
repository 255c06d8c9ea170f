// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_screen.h"

#include "data/text_encoding.h"

#include <cstdio>

namespace kv {

// Logs the player's name, converted from CP1251 to UTF-8, and the reason to stderr, then returns
// kPlayerSaveFailedText as a QString for the caller.
QString AppScreen::failedSaveText(const PlayerRecord& player, const std::string& reason) {
    std::fprintf(stderr, "kvadrella: the file of player %s was not saved: %s\n",
                 cp1251ToUtf8(player.Name).c_str(), reason.c_str());
    return QString::fromUtf8(kPlayerSaveFailedText.data(),
                             static_cast<qsizetype>(kPlayerSaveFailedText.size()));
}

} // namespace kv
