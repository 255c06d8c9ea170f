// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/program_folder.h"

#include "data/text_encoding.h"

#include <algorithm>

namespace kv {
namespace {

char32_t foldCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - (U'a' - U'A');
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20; // а-я
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50; // ё, ђ, ... to their capitals
    return c;
}

// Doubling the code makes room for Ё between Е and Ж.
std::uint32_t orderWeight(char32_t c) {
    constexpr char32_t kYo = 0x0401, kYe = 0x0415;
    const char32_t folded = foldCase(c);
    if (folded == kYo) return kYe * 2 + 1;
    return static_cast<std::uint32_t>(folded) * 2;
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    const std::u32string ca = codePointsOf(a), cb = codePointsOf(b);
    const std::size_t common = std::min(ca.size(), cb.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto wa = orderWeight(ca[i]), wb = orderWeight(cb[i]);
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (ca.size() != cb.size()) return ca.size() < cb.size() ? -1 : 1;
    return 0;
}

bool hasExtensionIgnoringCase(std::string_view name, std::string_view extension) {
    return name.size() >= extension.size() &&
           nameEqualsIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

} // namespace

bool nameLessIgnoringCase(std::string_view a, std::string_view b) {
    const int order = compareIgnoringCase(a, b);
    return order != 0 ? order < 0 : a < b;
}

bool nameEqualsIgnoringCase(std::string_view a, std::string_view b) {
    return compareIgnoringCase(a, b) == 0;
}

std::vector<std::string> listFilesInNameOrder(const std::filesystem::path& folder,
                                              std::string_view extension) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        // An entry that cannot be examined (a link loop, a link to nothing) stays listed: the
        // reader then finds it unreadable and says so.
        std::error_code typeError;
        if (!it->is_regular_file(typeError) && !typeError) continue;
        std::string name = it->path().filename().string();
        if (hasExtensionIgnoringCase(name, extension)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), nameLessIgnoringCase);
    return names;
}

std::filesystem::path findIgnoringCase(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path exact = folder / std::filesystem::path(std::string(name));
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (nameEqualsIgnoringCase(entry, name)) matches.push_back(std::move(entry));
    }
    if (matches.empty()) return exact;
    return folder / *std::min_element(matches.begin(), matches.end(), nameLessIgnoringCase);
}

std::string utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path ProgramFolder::locate(std::initializer_list<std::string_view> names) const {
    std::filesystem::path path = root_;
    for (const std::string_view name : names)
        path = findIgnoringCase(path, name);
    return path;
}

} // namespace kv
