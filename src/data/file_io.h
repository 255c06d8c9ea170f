// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

// "Read-only" means every write permission bit is clear. An access check would not do: the
// program may run as root, for whom every file is writable.
bool isReadOnly(const std::filesystem::path& file);

// Replaces (or creates) file with bytes so that a crash leaves either the old or the new
// content, never a mixture: the bytes go to a temporary file in the same folder, are flushed,
// and the temporary is renamed over the target. An existing file keeps its permission bits;
// a read-only one is never replaced. False (with the reason in error) when anything fails; the
// target is then untouched.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           std::string* error = nullptr);

} // namespace kv
