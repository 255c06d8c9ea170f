// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Letter shortcuts follow the key, not the layout. Our players type on the Russian layout,
// where the key R reports «К» and the key P «З»; a shortcut named by a Latin letter must still
// answer to the key that carries that letter.

#include <QStringView>

#include <optional>

class QKeyEvent;

namespace kv {

// The Latin letter 'A' .. 'Z' of the key pressed: the letter the layout reports when it is
// Latin, else the letter of the physical key as far as the platform names it (XKB keycodes on
// X11 and Wayland, virtual keys on Windows). Nothing for other keys.
std::optional<char> physicalLetter(const QKeyEvent& event);
// The same for an event as the named platform delivers it.
std::optional<char> physicalLetter(const QKeyEvent& event, QStringView platform);

} // namespace kv
