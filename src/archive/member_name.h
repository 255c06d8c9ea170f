// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kv::archive {

// The path below the target folder that a member's stored name (OEM code page bytes, "\" or
// "/" between folders) stands for, as UTF-8. Empty for a name that must not be written:
// absolute, naming a drive, climbing out with "..", holding a NUL byte, or naming no file.
std::optional<std::filesystem::path> memberOutputPath(std::string_view storedName);

// Whether a and b (paths below the target folder) name the same file or one is a folder of
// the other, letter case ignored for the Latin and Cyrillic letters, as a file system that
// ignores it would see them.
bool pathsMeet(const std::filesystem::path& a, const std::filesystem::path& b);

// DOS-style wildcard match ("*" any run, "?" one character, letter case ignored), where a
// pattern ending in ".*" also matches names without an extension, so "*.*" matches all.
bool matchesFileSpec(std::string_view name, std::string_view pattern);

} // namespace kv::archive
