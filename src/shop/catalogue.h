// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The shop's catalogue: a count field, then per present its name, description, price and
// archive file name, every field under PresentKey. Texts are Windows-1251 bytes.
inline constexpr std::string_view PresentKey = "MGVIJFU YFOVDGVZQ";
inline constexpr std::size_t kMaxPresents = 12;

struct PresentRecord {
    std::string Name;
    std::string Description;
    std::string File;       // relative to the Shop folder
    std::int32_t Price = 0; // roubles, not biased

    bool operator==(const PresentRecord&) const = default;
};

// A catalogue as read: its presents up to any damage, and what the damage was.
struct Catalogue {
    std::vector<PresentRecord> presents;
    std::optional<std::string> damage; // empty when the whole catalogue read
};

// The presents of a catalogue, at most kMaxPresents: the count is taken as its low 16 bits and
// presents beyond the twelfth are not read. Damage ends the reading and keeps the presents
// before it: a count, price or field length that is no decimal number, or a present that the
// file ends in (a count above what the file holds).
Catalogue readCatalogue(std::string_view catalogueBytes);

// The catalogue file of presents, in the encoding readCatalogue reads.
std::string writeCatalogue(const std::vector<PresentRecord>& presents);

// loadpresents' reading of the catalogue file; one that cannot be opened is damaged and holds
// no presents.
Catalogue loadpresents(const std::filesystem::path& catalogueFile);

// Whether the shop may offer a present: a negative price would add money, and a file name
// with a folder part or ".." would reach outside the Shop folder.
bool isOfferable(const PresentRecord& present);

} // namespace kv
