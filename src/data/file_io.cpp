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
#include <utility>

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
    static std::atomic<std::uint32_t> counter{0};
    char suffix[kTemporaryExtraBytes];
    std::snprintf(suffix, sizeof suffix, ".tmp-%08x-%08x",
                  static_cast<unsigned>(std::random_device{}()), unsigned{counter++});
    return file.parent_path() / ("." + file.filename().string() + suffix);
}

std::error_code lastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

// A file opened by the C library, flushed to the disk where the system can do that.
class StdioOutputFile final : public OutputFile {
public:
    explicit StdioOutputFile(std::FILE* file)
        : file_(file) {}
    ~StdioOutputFile() override {
        if (file_) std::fclose(file_);
    }

    std::size_t write(std::string_view bytes, std::error_code& error) override {
        errno = 0;
        const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file_);
        if (written < bytes.size()) error = lastError();
        return written;
    }
    std::error_code flush() override {
        errno = 0;
        if (std::fflush(file_) != 0) return lastError();
#ifdef KV_HAVE_FSYNC
        if (::fsync(fileno(file_)) != 0) return lastError();
#endif
        return {};
    }
    std::error_code close() override {
        errno = 0;
        const int status = std::fclose(std::exchange(file_, nullptr));
        return status == 0 ? std::error_code() : lastError();
    }

private:
    std::FILE* file_;
};

class SystemFileOperations final : public FileOperations {
public:
    std::unique_ptr<OutputFile> createNew(const fs::path& file, std::error_code& error) override {
        errno = 0;
        std::FILE* out = std::fopen(file.c_str(), "wbx");
        if (!out) {
            error = lastError();
            return nullptr;
        }
        return std::make_unique<StdioOutputFile>(out);
    }
    std::error_code rename(const fs::path& from, const fs::path& to) override {
        std::error_code error;
        fs::rename(from, to, error);
        return error;
    }
};

// Writes all of bytes, however few each write takes, then flushes and closes the file (closed
// also when a step failed). The first failure.
std::error_code writeWhole(OutputFile& out, std::string_view bytes) {
    std::error_code error;
    while (!bytes.empty() && !error) {
        const std::size_t written = out.write(bytes, error);
        if (written == 0 && !error) error = std::make_error_code(std::errc::io_error);
        bytes.remove_prefix(std::min(written, bytes.size()));
    }
    if (!error) error = out.flush();
    const std::error_code closed = out.close();
    return error ? error : closed;
}

// The status of path; a path that leads nowhere reads as missing, whatever the step that failed.
std::error_code statusError(const fs::path& path, fs::file_status& status) {
    std::error_code ec;
    status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return std::make_error_code(std::errc::no_such_file_or_directory);
    return ec;
}

} // namespace

std::error_code fileReadError(const fs::path& file) {
    fs::file_status status;
    if (const std::error_code ec = statusError(file, status)) return ec;
    if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return {errno, std::generic_category()};
    std::fclose(in);
    return {};
}

std::error_code folderListError(const fs::path& folder) {
    fs::file_status status;
    if (const std::error_code ec = statusError(folder, status)) return ec;
    std::error_code ec;
    fs::directory_iterator listing(folder, ec);
    return ec;
}

std::optional<std::string> readFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

bool isReadOnly(const fs::path& file) {
    std::error_code ec;
    const fs::perms perms = fs::status(file, ec).permissions();
    if (ec) return false;
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (perms & kWrite) == fs::perms::none;
}

std::size_t longestReplaceableName(const fs::path& folder) {
    long nameMax = kUsualNameMax;
#ifdef _PC_NAME_MAX
    const long fromSystem = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (fromSystem > 0) nameMax = std::min(fromSystem, kUsualNameMax);
#endif
    const auto limit = static_cast<std::size_t>(nameMax);
    return limit > kTemporaryExtraBytes ? limit - kTemporaryExtraBytes : 0;
}

FileOperations& systemFileOperations() {
    static SystemFileOperations operations;
    return operations;
}

bool replaceFileAtomically(const fs::path& file, std::string_view bytes, std::string* error,
                           FileOperations& files) {
    std::error_code ec;
    const fs::file_status old = fs::status(file, ec);
    const bool replacing = fs::exists(old);
    if (replacing && isReadOnly(file)) return fail(error, "the file is read-only");

    const fs::path temporary = temporaryBeside(file);
    // A temporary that could not be created may be another writer's: it is left alone.
    const std::unique_ptr<OutputFile> out = files.createNew(temporary, ec);
    if (!out) return fail(error, ec.message());
    ec = writeWhole(*out, bytes);
    if (!ec && replacing) fs::permissions(temporary, old.permissions(), ec);
    if (!ec) ec = files.rename(temporary, file);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return fail(error, ec.message());
    }
    return true;
}

bool isReplacementTemporary(std::string_view name,
                            const std::function<bool(std::string_view)>& isTarget) {
    if (name.size() <= kTemporaryExtraBytes || name.front() != '.') return false;
    // What temporaryBeside appends: ".tmp-", eight hex digits, "-", eight hex digits.
    const std::string_view suffix = name.substr(name.size() - (kTemporaryExtraBytes - 1));
    const auto hexDigits = [](std::string_view run) {
        return std::all_of(run.begin(), run.end(),
                           [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    };
    if (suffix.substr(0, 5) != ".tmp-" || suffix[13] != '-' || !hexDigits(suffix.substr(5, 8)) ||
        !hexDigits(suffix.substr(14))) {
        return false;
    }
    return isTarget(name.substr(1, name.size() - kTemporaryExtraBytes));
}

std::vector<fs::path>
removeReplacementLeftovers(const fs::path& folder,
                           const std::function<bool(std::string_view)>& isTarget) {
    std::vector<fs::path> leftovers;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // A link is never ours: the writer makes plain files.
        if (it->symlink_status(typeError).type() != fs::file_type::regular) continue;
        if (isReplacementTemporary(it->path().filename().string(), isTarget))
            leftovers.push_back(it->path());
    }
    std::vector<fs::path> removed;
    for (const fs::path& leftover : leftovers) {
        if (fs::remove(leftover, ec)) removed.push_back(leftover);
    }
    return removed;
}

} // namespace kv
