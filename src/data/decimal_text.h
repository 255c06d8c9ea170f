// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kv {

// Signs, and numbers that may leave the range.
std::optional<std::int32_t> parseDecimalInFull(std::string_view text);

// The number fields of the data files: decimal digits with an optional sign and nothing else.
// Empty when the text is no such number or leaves the 32-bit signed range.
inline std::optional<std::int32_t> parseDecimal(std::string_view text) {
    // Up to nine plain digits cannot overflow: the lengths and numbers of the data files, of
    // which a large question base holds millions, take this way, inline in the caller.
    if (text.empty() || text.size() > 9) return parseDecimalInFull(text);
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return parseDecimalInFull(text);
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace kv
