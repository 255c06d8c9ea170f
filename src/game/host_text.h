// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The game's fixed texts are written in its sources as UTF-8 and handed out as Windows-1251
// bytes, like every text of the core. A text may hold slots, `{NAME}`, which are filled with
// values that already are Windows-1251 bytes. Two slots are always known: `{BR}`, the line
// break of the host's label (character 13), and `{TITLE}`, the game's title in double quotes.

// Converts a fixed text; throws std::logic_error when it holds a character the code page lacks,
// which can only be a mistake in a table of ours.
std::string cp1251(std::string_view utf8);

// Returns the value of a slot by its name, or nothing for a name it does not know.
using SlotLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Fills every slot of a pattern; throws std::logic_error on a slot nobody knows.
std::string fillSlots(std::string_view utf8Pattern, const SlotLookup& lookup);

} // namespace kv
