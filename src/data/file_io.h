// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

// A file being written, one step at a time.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Writes the first bytes of bytes, maybe not all of them: how many (0 only with error set).
    virtual std::size_t write(std::string_view bytes, std::error_code& error) = 0;
    // Hands what was written to the file system and has it reach the disk.
    virtual std::error_code flush() = 0;
    virtual std::error_code close() = 0;
};

// The steps of replacing a file, so that a test can make any of them fail or stop the process
// between them. systemFileOperations() does them for real.
class FileOperations {
public:
    virtual ~FileOperations() = default;
    // Creates file for writing; fails when anything has that name already.
    virtual std::unique_ptr<OutputFile> createNew(const std::filesystem::path& file,
                                                  std::error_code& error) = 0;
    // Puts from in the place of to, in one step that nobody sees half done.
    virtual std::error_code rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) = 0;
};
FileOperations& systemFileOperations();

// Replaces (or creates) file with bytes so that a crash leaves either the old or the new
// content, never a mixture: the bytes go to a temporary file in the same folder, are flushed,
// and the temporary is renamed over the target. An existing file keeps its permission bits;
// a read-only one is never replaced. False (with the reason in error) when anything fails; the
// target is then untouched and the temporary removed.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           std::string* error = nullptr,
                           FileOperations& files = systemFileOperations());

// Whether name is that of a temporary file replaceFileAtomically makes beside a target whose
// name isTarget accepts. A process killed between writing and renaming leaves such a file.
bool isReplacementTemporary(std::string_view name,
                            const std::function<bool(std::string_view target)>& isTarget);

// Removes from folder the temporaries of interrupted replacements of the targets isTarget
// accepts (regular files only, links and folders stay). The files removed.
std::vector<std::filesystem::path>
removeReplacementLeftovers(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view target)>& isTarget);

} // namespace kv
