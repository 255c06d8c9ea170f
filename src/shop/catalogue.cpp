// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/catalogue.h"

#include "data/decimal_text.h"
#include "data/field_cipher.h"
#include "data/file_io.h"

namespace kv {

std::vector<PresentRecord> readCatalogue(std::string_view catalogueBytes) {
    FieldReader fields(catalogueBytes);
    const auto number = [&fields](const char* what) {
        const auto value = parseDecimal(fields.read2(PresentKey));
        if (!value) throw DataError(std::string(what) + " is not a decimal number");
        return *value;
    };
    const auto count = static_cast<std::uint16_t>(number("the present count"));
    std::vector<PresentRecord> presents;
    for (std::size_t k = 0; k < count && k < kMaxPresents; ++k) {
        PresentRecord present;
        present.Name = fields.read2(PresentKey);
        present.Description = fields.read2(PresentKey);
        present.Price = number("a price");
        present.File = fields.read2(PresentKey);
        presents.push_back(std::move(present));
    }
    return presents;
}

std::string writeCatalogue(const std::vector<PresentRecord>& presents) {
    FieldWriter out;
    out.write2(PresentKey, std::to_string(presents.size()));
    for (const PresentRecord& present : presents) {
        out.write2(PresentKey, present.Name);
        out.write2(PresentKey, present.Description);
        out.write2(PresentKey, std::to_string(present.Price));
        out.write2(PresentKey, present.File);
    }
    return out.bytes();
}

std::optional<std::vector<PresentRecord>> loadpresents(const std::filesystem::path& catalogueFile,
                                                       std::string* error) {
    const auto bytes = readFileBytes(catalogueFile);
    try {
        if (!bytes) throw DataError("the catalogue cannot be opened");
        return readCatalogue(*bytes);
    } catch (const DataError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

} // namespace kv
