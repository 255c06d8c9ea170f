// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/file_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define KV_HAVE_FSYNC 1
#endif

namespace kv {
namespace fs = std::filesystem;
namespace {

bool fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// What the temporary name adds to the target's: "." before, ".tmp-XXXXXXXX-XXXXXXXX" after.
constexpr std::size_t kTemporaryExtraBytes = 23;
constexpr long kUsualNameMax = 255;

// A name beside the target that no other writer is likely to pick; creating it exclusively
// makes a clash fail instead of sharing the file.
fs::path temporaryBeside(const fs::path& file) {
    // The counter tells apart names made within this process and the random part tells apart
    // processes. The suffix is 22 characters plus the terminating NUL, filling the 23-byte buffer.
    static std::atomic<std::uint32_t> counter{0};
    char suffix[kTemporaryExtraBytes];
    std::snprintf(suffix, sizeof suffix, ".tmp-%08x-%08x",
                  static_cast<unsigned>(std::random_device{}()), unsigned{counter++});
    return file.parent_path() / ("." + file.filename().string() + suffix);
}

// Writes and flushes bytes to a file that must not exist yet.
bool writeNewFile(const fs::path& file, std::string_view bytes, std::string* error) {
    // Mode "x" makes the open fail when the file already exists, rather than reusing it.
    std::FILE* out = std::fopen(file.c_str(), "wbx");
    if (!out) return fail(error, std::strerror(errno));
    bool ok =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
#ifdef KV_HAVE_FSYNC
    // fsync pushes the bytes to disk before the caller renames the file over its target.
    ok = ok && ::fsync(fileno(out)) == 0;
#endif
    // errno is saved here because fclose may overwrite it, and the error report should name the
    // earlier failure.
    const int savedErrno = errno;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) return fail(error, std::strerror(savedErrno != 0 ? savedErrno : errno));
    return true;
}

// The status of path; a path that leads nowhere reads as missing, whatever the step that failed.
std::error_code statusError(const fs::path& path, fs::file_status& status) {
    std::error_code ec;
    status = fs::status(path, ec);
    // Any not_found status is reported as no such file, whatever error code status itself gave.
    if (status.type() == fs::file_type::not_found)
        return std::make_error_code(std::errc::no_such_file_or_directory);
    return ec;
}

} // namespace

std::error_code fileReadError(const fs::path& file) {
    fs::file_status status;
    if (const std::error_code ec = statusError(file, status)) return ec;
    if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
    // The file is opened and closed again only to test that it can be read; an empty code means it
    // can.
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return {errno, std::generic_category()};
    std::fclose(in);
    return {};
}

std::error_code folderListError(const fs::path& folder) {
    fs::file_status status;
    if (const std::error_code ec = statusError(folder, status)) return ec;
    std::error_code ec;
    // Building the iterator is the test: it opens the folder for listing and reports why that
    // fails.
    fs::directory_iterator listing(folder, ec);
    return ec;
}

std::optional<std::string> readFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // Only a bad input stream counts as failure, so an empty file yields an empty string.
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

bool isReadOnly(const fs::path& file) {
    std::error_code ec;
    const fs::perms perms = fs::status(file, ec).permissions();
    // When the status cannot be read, the file does not count as read-only.
    if (ec) return false;
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // A file counts as read-only only when nobody has write permission.
    return (perms & kWrite) == fs::perms::none;
}

std::size_t longestReplaceableName(const fs::path& folder) {
    long nameMax = kUsualNameMax;
#ifdef _PC_NAME_MAX
    const long fromSystem = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // The system limit is taken when it is positive and never above 255. With 255 the result is
    // 255-23 = 232 bytes.
    if (fromSystem > 0) nameMax = std::min(fromSystem, kUsualNameMax);
#endif
    const auto limit = static_cast<std::size_t>(nameMax);
    return limit > kTemporaryExtraBytes ? limit - kTemporaryExtraBytes : 0;
}

// The bytes go to a fresh temporary beside the file and are flushed, then renamed over the target.
// A failure at any step removes the temporary and leaves the old file in place.
bool replaceFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
    std::error_code ec;
    const fs::file_status old = fs::status(file, ec);
    const bool replacing = fs::exists(old);
    if (replacing && isReadOnly(file)) return fail(error, "the file is read-only");

    const fs::path temporary = temporaryBeside(file);
    if (!writeNewFile(temporary, bytes, error)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    ec.clear();
    // The old file's permissions are copied to the temporary, so the replacement keeps the old
    // file's mode.
    if (replacing) fs::permissions(temporary, old.permissions(), ec);
    // std::filesystem::rename replaces an existing target, so readers see either the old file or
    // the new one.
    if (!ec) fs::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return fail(error, ec.message());
    }
    return true;
}

} // namespace kv
