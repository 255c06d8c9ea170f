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

// The presents of a catalogue, at most kMaxPresents: the count is taken as its low 16 bits and
// presents beyond the twelfth are not read. Throws DataError when the count or a price is no
// decimal number.
std::vector<PresentRecord> readCatalogue(std::string_view catalogueBytes);

// The catalogue file of presents, in the encoding readCatalogue reads.
std::string writeCatalogue(const std::vector<PresentRecord>& presents);

// loadpresents' reading: the presents of the catalogue file, or nothing (with the reason in
// error) when it cannot be opened or is damaged.
std::optional<std::vector<PresentRecord>> loadpresents(const std::filesystem::path& catalogueFile,
                                                       std::string* error = nullptr);

} // namespace kv
