// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colours in the settings file are stored as one integer with red in the low byte, green in
// the middle byte and blue in the high byte. These two helpers are the only crossing between
// that form and QColor.

#include <QColor>

#include <cstdint>

namespace kv {

inline QColor colourFromValue(std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

inline std::int64_t colourValue(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace kv
