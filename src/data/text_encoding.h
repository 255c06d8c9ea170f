// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Data files hold Windows-1251 bytes; the tool, file names and the screens speak UTF-8.
// These functions are the only crossing between the two.

// Every byte has a character, so decoding never fails.
std::string cp1251ToUtf8(std::string_view bytes);

// Empty when the text is not valid UTF-8 or holds a character Windows-1251 lacks.
std::optional<std::string> utf8ToCp1251(std::string_view utf8);

// Archive member names are stored in the OEM (DOS) Cyrillic code page 866; the same rules.
std::string cp866ToUtf8(std::string_view bytes);
std::optional<std::string> utf8ToCp866(std::string_view utf8);

// The characters of a UTF-8 text such as a file name. A byte that starts no valid sequence
// stands for itself (U+0080..U+00FF), so any name can still be compared and ordered.
std::u32string codePointsOf(std::string_view utf8);

} // namespace kv
