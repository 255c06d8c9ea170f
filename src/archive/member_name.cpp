// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/member_name.h"

#include "data/program_folder.h"
#include "data/text_encoding.h"

#include <cctype>

namespace kv::archive {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// A letter followed by a colon, as in "C:x", names a drive even without a separator after it.
bool namesDrive(std::string_view name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// On a mismatch after a "*", the star absorbs one more name character and matching restarts after
// it. For "ab.txt" against "*.txt", the star grows to "ab" before ".txt" matches.
bool globMatch(std::string_view name, std::string_view pattern) {
    // Iterative match with one back-track point: the last "*" seen.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Once the name is used up, only trailing stars may remain; they match the empty rest.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool pathsMeet(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Parts are compared only up to the shorter path, so "a" meets "a/b" and an empty path meets
    // any path.
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end(); ++i, ++j) {
        if (!nameEqualsIgnoringCase(i->string(), j->string())) return false;
    }
    return true;
}

std::optional<std::filesystem::path> memberOutputPath(std::string_view storedName) {
    if (storedName.empty() || isSeparator(storedName.front()) || isSeparator(storedName.back()) ||
        namesDrive(storedName) || storedName.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::filesystem::path path;
    std::string_view part;
    std::size_t start = 0;
    // Using <= visits the part after the last separator too. Empty parts from doubled separators
    // and "." parts are dropped, and each remaining part is converted from CP866 on its own.
    while (start <= storedName.size()) {
        std::size_t end = start;
        while (end < storedName.size() && !isSeparator(storedName[end]))
            ++end;
        part = storedName.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") path /= cp866ToUtf8(part);
        start = end + 1;
    }
    // part still holds the last part, so "a/." and "." alone are refused.
    if (part == ".") return std::nullopt; // the last part must name a file
    return path;
}

bool matchesFileSpec(std::string_view name, std::string_view pattern) {
    if (globMatch(name, pattern)) return true;
    // For "README" against "*.*", the first match fails for lack of a dot; the fallback then
    // matches it against "*".
    const bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
    return anyExtension && name.find('.') == std::string_view::npos &&
           globMatch(name, pattern.substr(0, pattern.size() - 2));
}

} // namespace kv::archive
