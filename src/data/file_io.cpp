// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/file_io.h"

#include <atomic>
#include <cerrno>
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

// A name beside the target that no other writer is likely to pick; creating it exclusively
// makes a clash fail instead of sharing the file.
fs::path temporaryBeside(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    std::ostringstream name;
    name << "." << file.filename().string() << ".tmp-" << std::hex << std::random_device{}() << "-"
         << counter++;
    return file.parent_path() / name.str();
}

// Writes and flushes bytes to a file that must not exist yet.
bool writeNewFile(const fs::path& file, std::string_view bytes, std::string* error) {
    std::FILE* out = std::fopen(file.c_str(), "wbx");
    if (!out) return fail(error, std::strerror(errno));
    bool ok =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
#ifdef KV_HAVE_FSYNC
    ok = ok && ::fsync(fileno(out)) == 0;
#endif
    const int savedErrno = errno;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) return fail(error, std::strerror(savedErrno != 0 ? savedErrno : errno));
    return true;
}

} // namespace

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
    if (replacing) fs::permissions(temporary, old.permissions(), ec);
    if (!ec) fs::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return fail(error, ec.message());
    }
    return true;
}

} // namespace kv
