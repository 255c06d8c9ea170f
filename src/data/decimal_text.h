// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kv {

// The number fields of the data files: decimal digits with an optional sign and nothing else.
// Empty when the text is no such number or leaves the 32-bit signed range.
std::optional<std::int32_t> parseDecimal(std::string_view text);

} // namespace kv
