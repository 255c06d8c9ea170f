// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/decimal_text.h"

#include <charconv>

namespace kv {

std::optional<std::int32_t> parseDecimal(std::string_view text) {
    // from_chars accepts a leading '-' but not '+', so a '+' is removed here. "+-5" is refused,
    // since otherwise it would parse as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, stray trailing characters and values outside the 32-bit range all yield empty.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace kv
