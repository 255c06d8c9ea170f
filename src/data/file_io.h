// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kv {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

// Why a file cannot be read, or no error when it can. Nothing under the name (a link to
// nothing included) gives std::errc::no_such_file_or_directory; anything else that is there but
// cannot be read (no permission, a link loop, a folder) gives its own reason. Never throws.
std::error_code fileReadError(const std::filesystem::path& file);

// The same for listing a folder: missing, or why it cannot be listed (a file, no permission, a
// link loop).
std::error_code folderListError(const std::filesystem::path& folder);

inline bool isMissing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory;
}

// "Read-only" means every write permission bit is clear. An access check would not do: the
// program may run as root, for whom every file is writable.
bool isReadOnly(const std::filesystem::path& file);

// The longest file name (in bytes) replaceFileAtomically can write in folder: the file system's
// limit there less what the temporary name adds to it.
std::size_t longestReplaceableName(const std::filesystem::path& folder);

// Replaces (or creates) file with bytes so that a crash leaves either the old or the new
// content, never a mixture: the bytes go to a temporary file in the same folder, are flushed,
// and the temporary is renamed over the target. An existing file keeps its permission bits;
// a read-only one is never replaced. False (with the reason in error) when anything fails; the
// target is then untouched.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           std::string* error = nullptr);

} // namespace kv
